#include "presentation/PixelCamera.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "presentation/SnapToPixel.h"

namespace game {
namespace {

using engine::Camera;
using engine::World;

struct Rig {
    World world;
    engine::GameObject* rig = nullptr;
    Camera* camera = nullptr;
    PixelCamera* pixel = nullptr;

    Rig() {
        world.log().set_echo(false);
        world.build([&] {
            rig = &world.create("rig");
            rig->add<SnapToPixel>();
            auto& cam = world.create("cam", rig);
            camera = &cam.add<Camera>();
            pixel = &cam.add<PixelCamera>();
        });
    }
    // Changes to the rig or the reference height have to be made before this call, since its
    // single tick is what brings them into the results.
    void screen(int w, int h) {
        world.set_screen_size(w, h);
        world.tick(1.0 / 60.0);
    }
};

struct Example {
    int w, h, scale, actual_w, actual_h, render_w;
    float x, y, width, height;
};

TEST(PixelCamera, SizesTheViewLikeTheWorkedExamples) {
    const Example examples[] = {
        {1080, 1920, 10, 1080, 1800, 108, 0, 0.03125f, 1, 0.9375f},
        {1080, 2340, 13, 1079, 2340, 83, 0.000463f, 0, 0.999074f, 1},
        {720, 1280, 7, 714, 1260, 102, 0.004167f, 0.007812f, 0.991667f, 0.984375f},
        {480, 800, 4, 480, 720, 120, 0, 0.05f, 1, 0.9f},
    };
    // The scale is the whole number of times 180 fits the height, and the width is cut to whole
    // art pixels: for 720x1280, 1280 / 180 gives 7, 720 / 7 gives 102, so 714 by 1260 is covered.
    // The leftover 6 and 20 pixels split evenly into bars, 3 / 720 = 0.004167 and 10 / 1280 =
    // 0.007812.
    for (const Example& e : examples) {
        Rig r;
        r.screen(e.w, e.h);
        SCOPED_TRACE(std::to_string(e.w) + "x" + std::to_string(e.h));
        EXPECT_EQ(r.pixel->scale(), e.scale);
        EXPECT_EQ(r.pixel->actual_width(), e.actual_w);
        EXPECT_EQ(r.pixel->actual_height(), e.actual_h);
        EXPECT_EQ(r.pixel->render_width(), e.render_w);
        EXPECT_EQ(r.pixel->render_height(), 180);
        // Half of 180 art pixels at 32 per unit: 90 / 32.
        EXPECT_FLOAT_EQ(r.camera->orthographic_size, 2.8125f);
        EXPECT_NEAR(r.camera->viewport.x, e.x, 1e-5f);
        EXPECT_NEAR(r.camera->viewport.y, e.y, 1e-5f);
        EXPECT_NEAR(r.camera->viewport.width, e.width, 1e-5f);
        EXPECT_NEAR(r.camera->viewport.height, e.height, 1e-5f);
        // The viewport in pixels is exactly what the scale covers.
        EXPECT_EQ(r.camera->pixel_rect().width, e.actual_w);
        EXPECT_EQ(r.camera->pixel_rect().height, e.actual_h);
    }
}

TEST(PixelCamera, AMinimumWidthKeepsTheArtWideAndFillsTallScreens) {
    const struct {
        int w, h, scale, render_w, render_h;
    } examples[] = {
        {1080, 2520, 10, 108, 252},  // 9:21: the height alone would give 77 across
        {1170, 2532, 11, 106, 230},  // a phone's device pixels: even rows
        {1080, 2340, 10, 108, 234},
        {1080, 1920, 10, 108, 180},  // wide enough already: as without a minimum
        {1920, 1080, 6, 320, 180},
        {90, 400, 1, 90, 400},  // narrower than the minimum: 1:1, cut at the sides
        // A page's canvas holds the art of its screen at the screen's scale
        // (1170x2532 at 11, 1080x2520 at 10, 540x960 at 5): the same art again.
        {106, 230, 1, 106, 230},
        {108, 252, 1, 108, 252},
        {108, 192, 1, 108, 180},
    };
    for (const auto& e : examples) {
        Rig r;
        r.pixel->minimumWidth = 101;
        r.screen(e.w, e.h);
        SCOPED_TRACE(std::to_string(e.w) + "x" + std::to_string(e.h));
        EXPECT_EQ(r.pixel->scale(), e.scale);
        EXPECT_EQ(r.pixel->render_width(), e.render_w);
        EXPECT_EQ(r.pixel->render_height(), e.render_h);
        EXPECT_EQ(r.camera->art_height, e.render_h);
        // One world unit stays 32 art pixels: the view is as tall as the art.
        EXPECT_FLOAT_EQ(r.camera->orthographic_size * 2 * 32, static_cast<float>(e.render_h));
        EXPECT_EQ(r.camera->pixel_rect().height, e.render_h * e.scale);
    }
}

TEST(PixelCamera, OddReferenceHeightUsesWholeHalfAndLowScreensShowTheArtCut) {
    Rig r;
    // Half of 181 is rounded down to 90 art pixels, giving the same size as a height of 180.
    r.pixel->referenceHeight = 181;
    r.screen(1080, 1920);
    EXPECT_FLOAT_EQ(r.camera->orthographic_size, 90.0f / 32.0f);

    Rig low;
    // 100 / 180 would give a scale of 0; it is held at 1, so the width stays at 160 art pixels and
    // one warning is logged.
    low.screen(160, 100);
    EXPECT_EQ(low.pixel->scale(), 1);
    EXPECT_EQ(low.pixel->render_width(), 160);
    EXPECT_EQ(low.world.log().count_prefix(engine::LogLevel::Warning, "Screen of 100 pixels"), 1u);
}

TEST(PixelCamera, ScreenPointsMapToTheWorldThroughTheBars) {
    for (auto [w, h] : {std::pair{1080, 1920}, {1080, 2340}, {720, 1280}, {480, 800}}) {
        Rig r;
        r.screen(w, h);
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // The centre of the screen is the camera's centre.
        engine::Vec2 centre = r.camera->screen_to_world({w / 2.0f, h / 2.0f});
        // Half an art pixel is allowed because an odd leftover, such as 1080 - 1079, cannot be
        // split into equal whole-pixel bars.
        EXPECT_NEAR(centre.x, 0, 0.5f / 32);
        EXPECT_NEAR(centre.y, 0, 0.5f / 32);
        // The top edge of the viewport is the top of the 180-pixel view.
        const engine::IntRect vp = r.camera->pixel_rect();
        EXPECT_NEAR(r.camera->screen_to_world({w / 2.0f, static_cast<float>(vp.y + vp.height)}).y, 2.8125f, 1e-4f);
        // One art pixel right is 1/32 unit, and back again.
        const float scale = static_cast<float>(r.pixel->scale());
        // Subtracting the centre cancels that offset, which allows the tighter tolerance.
        EXPECT_NEAR(r.camera->screen_to_world({w / 2.0f + scale, h / 2.0f}).x - centre.x, 1.0f / 32, 1e-4f);
        engine::Vec2 s = r.camera->world_to_screen({1, -1});
        engine::Vec2 back = r.camera->screen_to_world(s);
        EXPECT_NEAR(back.x, 1, 1e-4f);
        EXPECT_NEAR(back.y, -1, 1e-4f);
    }
}

TEST(SnapToPixel, PutsTheCameraOnTheArtPixelGridTowardsZero) {
    const struct {
        engine::Vec3 rig, camera;
    } cases[] = {
        {{0.02f, -0.02f, -10}, {0, 0, -10}},
        {{1.05f, 0, -10}, {1.03125f, 0, -10}},
        {{-1.05f, 0, -10}, {-1.03125f, 0, -10}},
    };
    // Positions are cut to whole art pixels, not rounded: 1.05 * 32 = 33.6 becomes 33 / 32 =
    // 1.03125, and -1.05 mirrors it. 0.02 * 32 = 0.64 falls to 0, while z passes through
    // unchanged.
    for (const auto& c : cases) {
        Rig r;
        r.rig->set_local_position(c.rig);
        r.screen(1080, 1920);
        engine::Vec3 at = r.camera->game_object().world_position();
        EXPECT_NEAR(at.x, c.camera.x, 1e-6f);
        EXPECT_NEAR(at.y, c.camera.y, 1e-6f);
        EXPECT_FLOAT_EQ(at.z, c.camera.z);
    }
}

}  // namespace
}  // namespace game
