/*
 * Tests whether a surface can take an ARGB frame unchanged, and separately converts a frame into a
 * surface's own format through SDL.
 */
#include "platform/display/SurfaceCopy.h"

namespace engine {

bool surface_takes_argb_directly(const SDL_Surface& surface) {
    // A pitch that is a multiple of 4 lets rows be stepped in whole 32-bit pixels.
    if (!surface.format || !surface.pixels || SDL_MUSTLOCK(&surface) || surface.pitch % 4 != 0) return false;
    const Uint32 format = surface.format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

bool copy_frame_to_surface(const std::uint32_t* frame, int width, int height, int pitch_pixels, SDL_Surface& surface) {
    if (!frame || !surface.format || width <= 0 || height <= 0 || pitch_pixels < width) return false;
    if (width > surface.w || height > surface.h) return false;
    if (SDL_LockSurface(&surface) != 0) return false;
    // SDL wants both pitches in bytes, hence the 4. The result is held back so the surface is
    // unlocked on failure too.
    const int result = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, frame, pitch_pixels * 4,
                                         surface.format->format, surface.pixels, surface.pitch);
    SDL_UnlockSurface(&surface);
    return result == 0;
}

}  // namespace engine
