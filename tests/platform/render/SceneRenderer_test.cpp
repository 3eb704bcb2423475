/*
 * Tests when the renderer copies a frame to its target pixels and when it leaves them alone. Each
 * world tick draws through the renderer, which aims at an 8 x 8 buffer; the tests fill that buffer
 * with a marker colour before a tick, so a surviving marker shows that nothing was copied. With
 * skipping on, a copy is due after a changed picture, an invalidate call or a new target. With
 * skipping off, it is due on each tick.
 */
#include "platform/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"

namespace engine {
namespace {

// A camera drawing a flat 4 x 4 art frame, stretched onto an 8 x 8 screen.
class SceneRendererTest : public ::testing::Test {
protected:
    SceneRendererTest() {
        world.set_screen_size(8, 8);
        camera = &world.create("Main Camera").add<Camera>();
        camera->art_width = 4;
        camera->art_height = 4;
        camera->background = Color::from_rgba8(10, 20, 30, 255);
        world.set_renderer(&renderer);
        aim_at(screen);
    }

    // The target refers to the vector's own storage, so the vector must not be resized or
    // destroyed while the renderer draws to it.
    void aim_at(std::vector<Pixel>& pixels) { renderer.set_target({pixels.data(), 8, 8, 8}); }
    // Marks the screen so a frame copied up over it shows.
    void scribble() { std::fill(screen.begin(), screen.end(), fallback_magenta); }
    // Looks at the first pixel alone, which works as long as the picture is not magenta there.
    bool frame_copied_up() const { return screen[0] != fallback_magenta; }

    World world;
    Camera* camera = nullptr;
    SceneRenderer renderer;
    std::vector<Pixel> screen = std::vector<Pixel>(64, 0);
};

TEST_F(SceneRendererTest, AnUnchangedFrameIsNotCopiedUpAgain) {
    renderer.set_skip_unchanged(true);
    world.tick(1 / 60.0);
    EXPECT_TRUE(renderer.copied_up());
    EXPECT_TRUE(renderer.picture_changed());
    EXPECT_EQ(screen[0], argb(10, 20, 30));

    scribble();
    world.tick(1 / 60.0);
    EXPECT_FALSE(renderer.copied_up());
    EXPECT_FALSE(frame_copied_up());

    camera->background = Color::from_rgba8(200, 0, 0, 255);  // the picture changes
    world.tick(1 / 60.0);
    EXPECT_TRUE(renderer.copied_up());
    EXPECT_EQ(screen[0], argb(200, 0, 0));

    scribble();
    renderer.invalidate();  // the window lost its picture
    world.tick(1 / 60.0);
    EXPECT_TRUE(renderer.copied_up());
    EXPECT_FALSE(renderer.picture_changed()) << "the same picture, only shown again";
    EXPECT_TRUE(frame_copied_up());

    std::vector<Pixel> resized(64, fallback_magenta);  // a new surface after a resize
    // The picture is the same as on the last tick, so the new target by itself has to force the
    // copy; otherwise the fresh pixels would stay magenta.
    aim_at(resized);
    world.tick(1 / 60.0);
    EXPECT_TRUE(renderer.copied_up());
    EXPECT_EQ(resized[0], argb(200, 0, 0));
}

TEST_F(SceneRendererTest, WithoutSkippingEveryFrameIsCopiedUp) {
    for (int i = 0; i < 3; ++i) {
        scribble();
        world.tick(1 / 60.0);
        EXPECT_TRUE(renderer.copied_up());
        EXPECT_TRUE(frame_copied_up());
    }
}

}  // namespace
}  // namespace engine
