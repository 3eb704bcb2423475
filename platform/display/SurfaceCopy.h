#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine {

// Whether an ARGB8888 frame can be written straight into `surface`: its
// pixels have the same layout (ARGB8888, or XRGB8888 whose unused byte may
// hold anything) and need no locking.
bool surface_takes_argb_directly(const SDL_Surface& surface);

// Converts a width x height ARGB8888 frame (rows `pitch_pixels` apart) into
// the top-left of `surface`, whatever its pixel format. Returns false when
// the sizes do not fit or SDL cannot convert.
bool copy_frame_to_surface(const std::uint32_t* frame, int width, int height, int pitch_pixels, SDL_Surface& surface);

}  // namespace engine
