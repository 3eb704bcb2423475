#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InteractionGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace engine::test {

// A world with a camera drawing a 108 × 180 art frame on a screen twice
// that size, a canvas, and a renderer into an off-screen frame.
class UiFixture : public ::testing::Test {
protected:
    static constexpr int art_w = 108, art_h = 180, zoom = 2;

    UiFixture() {
        world.set_screen_size(art_w * zoom, art_h * zoom);
        camera = &world.create("Main Camera").add<Camera>();
        camera->art_width = art_w;
        camera->art_height = art_h;
        canvas = &make_canvas(world);
        screen.assign(static_cast<std::size_t>(art_w * zoom * art_h * zoom), 0);
        renderer.set_target({screen.data(), art_w * zoom, art_h * zoom, art_w * zoom});
        world.set_renderer(&renderer);
        world.tick(1 / 60.0);  // start-up steps
    }

    GameObject& root() { return canvas->game_object(); }

    // The screen position (pixels, origin bottom-left) of the centre of art pixel (x, y).
    static Vec2 screen_at(Vec2 art) {
        return {(art.x + 0.5f) * zoom, static_cast<float>(art_h * zoom) - (art.y + 0.5f) * zoom};
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(1 / 60.0);
    }
    void press(Vec2 art, int id = 0) {
        world.input().press(id, screen_at(art));
        step();
    }
    void move(Vec2 art, int id = 0) {
        world.input().move(id, screen_at(art));
        step();
    }
    void release(Vec2 art, int id = 0) {
        world.input().release(id, screen_at(art));
        step();
    }
    void tap(Vec2 art, int id = 0) {
        press(art, id);
        release(art, id);
        step();  // the ended touch leaves
    }

    // A button counting its clicks.
    Button& counting_button(const std::string& name, const UiLayout& layout, int& clicks,
                            GameObject* parent = nullptr) {
        return make_button(world, parent ? *parent : root(), name, layout, "OK", {}, [&clicks] { ++clicks; });
    }

    Pixel art_pixel(int x, int y) const { return renderer.art().at(x, y); }

    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    SceneRenderer renderer;
    std::vector<Pixel> screen;
};

}  // namespace engine::test
