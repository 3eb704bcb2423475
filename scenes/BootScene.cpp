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
    make_pixel_camera(world, night);
    make_field_background(world, assets);
    make_title_mark(world, assets, 0.4f);
    world.create("Title Card").add<TitleCard>();
}

}  // namespace game
