#include "scenes/BootScene.h"

#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneCommon.h"
#include "scenes/SceneList.h"

namespace game {
namespace {

// Holds the title card for a moment, then opens the menu.
class TitleCard : public engine::Behaviour {
public:
    static constexpr double shown_for = 1.5;
    void start() override {
        world().after(*this, shown_for, [this] { world().load_scene(menu_scene); });
    }
};

}  // namespace

void build_boot_scene(engine::World& world, const Assets& assets) {
    make_pixel_camera(world, engine::Color::from_rgba8(0x12, 0x14, 0x2a));
    make_field_background(world, assets);
    auto& mark = world.create("Title Mark");
    mark.set_local_position({0, 0.4f, 0});
    mark.set_local_scale({2, 2});
    mark.add<engine::SpriteRenderer>(assets.sprite("title_mark"), 10);
    world.create("Title Card").add<TitleCard>();
}

}  // namespace game
