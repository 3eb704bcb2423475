/*
 * Builds the opening scene and moves on to the menu: at once when no hold is set, otherwise when
 * the timer ends or on the first press.
 */
#include "scenes/BootScene.h"

#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneCommon.h"
#include "scenes/SceneList.h"

namespace game {

void TitleCard::start() {
    if (hold_seconds <= 0)
        leave();
    else
        world().after(
            *this, hold_seconds, [this] { leave(); }, engine::TimeClock::Real);
}

void TitleCard::update() {
    const engine::Input& input = world().input();
    if (input.pressed_anything()) leave();
}

void TitleCard::leave() {
    // The timer and a press can both arrive here, so the flag lets only the first load the menu.
    if (leaving_) return;
    leaving_ = true;
    world().load_scene(menu_scene);
}

void build_boot_scene(engine::World& world, const Assets& assets) {
    make_pixel_camera(world, night);
    make_field_background(world, assets);
    make_title_mark(world, assets, 0.4f);
    world.create("Title Card").add<TitleCard>();
}

}  // namespace game
