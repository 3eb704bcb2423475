#pragma once
#include <cstdint>

#include "platform/gfx/Image.h"

namespace engine {

// Copies `art` onto a screen frame with every art pixel as an opaque
// scale x scale square, its top-left corner at (offset_x, offset_y); every
// screen pixel outside the picture (the bars) becomes black. The frame is
// dst_width x dst_height pixels with rows dst_pitch_pixels apart. Parts of
// the picture off the frame are cut. Each frame row is written once: one
// scaled row is built, then copied down for the rest of its square.
// Returns false (and writes nothing) when the frame itself is unusable;
// a scale below 1 or an empty picture gives an all-black frame.
bool upscale_nearest(const Image& art, std::uint32_t* dst, int dst_width, int dst_height, int dst_pitch_pixels,
                     int scale, int offset_x, int offset_y);

}  // namespace engine
