// One frame of a level-sized scene: about 200 objects, 50 of them with
// bodies, every one with a behaviour that runs each frame.
#include <benchmark/benchmark.h>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/gfx/SpriteSheet.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/PixelCamera.h"

namespace {

using namespace engine;

// Measures one whole world tick over a synthetic scene. build_level fills the world with a camera
// and 200 sprite objects, and BM_HeadlessFrame then ticks it by a fixed 1/60 s per iteration.
// Drift is the per-object behaviour: it returns before touching the transform when moving is
// false, so still and moving runs differ by the cost of position changes.
struct Drift : Behaviour {
    float phase = 0;
    bool moving = true;
    void update() override {
        if (!moving) return;
        phase += static_cast<float>(world().time().delta());
        auto p = game_object().local_position();
        game_object().set_local_position({p.x, p.y + 0.0001f * phase, p.z});
    }
};

const char* sheet_text =
    "palette r #d83a3a\npalette k #101018\n"
    "sprite bottle\n..kk..\n.krrk.\nkrrrrk\nkrrrrk\nkrrrrk\n.kkkk.\n";

// The index alone decides position and physics parts, so every run gets the same scene.
void build_level(World& world, const Image* sprite, bool moving = true) {
    world.build([&] {
        auto& cam = world.create("cam");
        cam.add<Camera>();
        cam.add<game::PixelCamera>();
        for (int i = 0; i < 200; ++i) {
            auto& o = world.create("o" + std::to_string(i));
            // Seven columns centred on x = 0, with integer division giving the row: i = 10 is
            // column 0, row 1, at (0, -2.3).
            o.set_local_position({(i % 7 - 3) * 0.44f, (i / 7) * 0.2f - 2.5f, 0});
            o.add<Drift>().moving = moving;
            o.add<SpriteRenderer>(Sprite(sprite));
            if (i < 40) {
                o.add<Rigidbody2D>(BodyType::Kinematic);
                o.add<BoxCollider2D>(Vec2{0.2f, 0.3f});
            } else if (i < 45) {
                // Objects 40 to 44 get a collider but no Rigidbody2D.
                o.add<BoxCollider2D>(Vec2{3, 0.2f}, true);
            } else if (i < 50) {
                o.add<Rigidbody2D>(BodyType::Dynamic).bullet = true;
                o.add<BoxCollider2D>(Vec2{0.2f, 0.3f});
            }
        }
    });
}

// Arguments: whether the objects move, whether the frame is drawn and
// scaled up to a 1080x1920 screen.
void BM_HeadlessFrame(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    const bool drawn = state.range(1) != 0;
    SpriteSheet sheet = parse_sprite_sheet(sheet_text, "bench");
    World world;
    world.log().set_echo(false);
    world.set_screen_size(1080, 1920);
    std::vector<Pixel> screen(1080 * 1920);
    SceneRenderer renderer;
    if (drawn) {
        renderer.set_target({screen.data(), 1080, 1920, 1080});
        world.set_renderer(&renderer);
    }
    // Building comes before the loop, so creating the objects isn't timed.
    build_level(world, sheet.find("bottle"), moving);
    for (auto _ : state) world.tick(1.0 / 60.0);
}
// The first pair against the second shows the cost of movement, against the third the cost of
// drawing.
BENCHMARK(BM_HeadlessFrame)->ArgNames({"moving", "drawn"})->Args({1, 0})->Args({0, 0})->Args({1, 1});

}  // namespace
