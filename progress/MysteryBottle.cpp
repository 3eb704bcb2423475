#include "progress/MysteryBottle.h"

#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Gamemanager.h"
#include "progress/TimedReward.h"

namespace game {

void MysteryBottle::awake() {
    gm = world().find_first<Gamemanager>(true);
    tm = world().find_first<TimedReward>(true);
    // A delayed call, not a routine: a collected bottle, inactive, still goes.
    world().after(*this, lifetime_seconds, [this] { world().destroy(game_object()); });
}

void MysteryBottle::update() {
    age_ += world().time().delta();
    auto* look = game_object().get<engine::SpriteRenderer>();
    if (!look) return;
    const double left = lifetime_seconds - age_;
    const bool hidden = left < warning_seconds && static_cast<int>((warning_seconds - left) / blink_seconds) % 2 == 0;
    look->set_enabled(!hidden);
}

void MysteryBottle::on_trigger_enter(engine::GameObject& other) {
    // Once collected it is out of play; a second touch in the same step is not a second pickup.
    if (!other.compare_tag("Player") || !game_object().active_in_hierarchy()) return;
    game_object().set_active(false);
    if (Gamemanager* controller = gm.get())
        controller->HasMysterybottle = true;
    else
        world().log().error("MysteryBottle: no level controller to tell of the pickup");
    if (TimedReward* chest = tm.get()) chest->MysteryBottleCollectedEffects(game_object().world_position());
}

}  // namespace game
