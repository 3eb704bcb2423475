/*
 * Checks the copy of 32-bit ARGB frames into SDL surfaces, and the test that decides whether a
 * surface's layout can take those pixels as they are. Surfaces of several pixel formats are made
 * in memory, so no window is needed. Each copy is judged by reading the raw surface bytes back, or
 * by the false result when frame and surface do not match.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/SurfaceCopy.h"
#include "platform/gfx/Pixel.h"

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The 32 is only the depth argument; the format decides the real pixel size, so RGB565 surfaces
// still hold 16-bit pixels.
SurfacePtr make_surface(int w, int h, Uint32 format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

TEST(SurfaceCopy, OnlyArgbLayoutsAreWrittenDirectly) {
    EXPECT_TRUE(surface_takes_argb_directly(*make_surface(4, 4, SDL_PIXELFORMAT_ARGB8888)));
    EXPECT_TRUE(surface_takes_argb_directly(*make_surface(4, 4, SDL_PIXELFORMAT_RGB888)));
    EXPECT_FALSE(surface_takes_argb_directly(*make_surface(4, 4, SDL_PIXELFORMAT_ABGR8888)));
    EXPECT_FALSE(surface_takes_argb_directly(*make_surface(4, 4, SDL_PIXELFORMAT_RGB565)));
}

TEST(SurfaceCopy, ConvertsIntoOtherFormats) {
    const std::uint32_t frame[] = {argb(255, 0, 0), argb(0, 255, 0),     0xDEADBEEF,  // third is row padding
                                   argb(0, 0, 255), argb(255, 255, 255), 0xDEADBEEF};
    {
        SurfacePtr surface = make_surface(2, 2, SDL_PIXELFORMAT_ABGR8888);
        // The pitch of 3 is counted in pixels, so row 1 starts at frame[3], which is blue. Read
        // with a pitch of 2, it would start at the padding value instead.
        ASSERT_TRUE(copy_frame_to_surface(frame, 2, 2, 3, *surface));
        const auto* row1 =
            reinterpret_cast<const std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + surface->pitch);
        EXPECT_EQ(static_cast<const std::uint32_t*>(surface->pixels)[0], 0xFF0000FFu);  // red as ABGR
        EXPECT_EQ(row1[0], 0xFFFF0000u);                                                // blue as ABGR
    }
    {
        SurfacePtr surface = make_surface(2, 2, SDL_PIXELFORMAT_RGB565);
        ASSERT_TRUE(copy_frame_to_surface(frame, 2, 2, 3, *surface));
        const auto* first = static_cast<const std::uint16_t*>(surface->pixels);
        // Red fills the top five bits of a 565 pixel and green the middle six.
        EXPECT_EQ(first[0], 0xF800);
        EXPECT_EQ(first[1], 0x07E0);
    }
}

TEST(SurfaceCopy, RefusesFramesThatDoNotFit) {
    SurfacePtr surface = make_surface(2, 2, SDL_PIXELFORMAT_RGB565);
    const std::uint32_t frame[9] = {};
    EXPECT_FALSE(copy_frame_to_surface(frame, 3, 3, 3, *surface));
    // A pitch of 1 is shorter than the row width of 2, so rows would overlap.
    EXPECT_FALSE(copy_frame_to_surface(frame, 2, 2, 1, *surface));
    EXPECT_FALSE(copy_frame_to_surface(nullptr, 2, 2, 2, *surface));
}

}  // namespace
}  // namespace engine
