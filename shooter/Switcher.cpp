/*
 * Ties a switch to the shooter: clicks change the bottle in the hand through it, while enabling or
 * starting repaints the next-bottle display and the switch's own sprite. Awake looks both up, and
 * later calls check them, so without a shooter a click or refresh does nothing.
 */
#include "shooter/Switcher.h"

#include <string>

#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "shooter/PlayerController.h"

namespace game {

void Switcher::awake() {
    spr = game_object().get<engine::SpriteRenderer>();
    plc = world().find_first<PlayerController>(true);
    if (!plc) world().log().error("Switcher: no shooter in the scene");
}

void Switcher::on_enable() {
    refresh();
}

void Switcher::start() {
    refresh();
}

void Switcher::refresh() {
    PlayerController* shooter = plc.get();
    if (!shooter) return;
    shooter->UpdateNextBottleColor();
    UpdateColorEvent();
}

void Switcher::OnClickNextBottle() {
    PlayerController* shooter = plc.get();
    if (!shooter) return;
    // An index equal to the count stands for the first bottle: with 3 bottles, 3 becomes 0 before
    // ChangeColor works from it.
    if (shooter->index == shooter->NoofShootable) shooter->index = 0;
    shooter->ChangeColor();
}

void Switcher::OnClickChangeColorindividual(int i) {
    PlayerController* shooter = plc.get();
    if (!shooter) return;
    // A bottle the level does not offer would leave an old level's bottle in hand.
    if (i < 0 || i >= shooter->NoofShootable) {
        world().log().warning("Switcher: the level has no bottle " + std::to_string(i));
        return;
    }
    shooter->ChangeBottleColor(i);
}

void Switcher::UpdateColorEvent() {
    PlayerController* shooter = plc.get();
    engine::SpriteRenderer* own = spr.get();
    if (shooter && own) shooter->UpdateBottleColor(index, *own);
}

engine::SpriteRenderer* Switcher::look() const {
    return spr.get();
}

}  // namespace game
