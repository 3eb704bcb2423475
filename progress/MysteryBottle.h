#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class Gamemanager;
class TimedReward;

// The bottle the combo puzzle releases during a level. The player's
// character (tag "Player") collects it by touching it within its life of
// 5 seconds of game time; then the level-complete panel offers the mystery
// reward, and the chest plays the pickup sound and sparkle where it stood.
// Untouched, it goes without effect; it blinks for its last
// `warning_seconds`, so a player sees it is about to go.
class MysteryBottle : public engine::Behaviour {
public:
    static constexpr double lifetime_seconds = 5;
    static constexpr double warning_seconds = 1.5;
    static constexpr double blink_seconds = 0.125;  // shown, then hidden, for this long each

    engine::Ref<Gamemanager> gm;  // found when the bottle is made
    engine::Ref<TimedReward> tm;  // found when the bottle is made

    // Seconds of game time it has stood in the level.
    double age() const { return age_; }

    void awake() override;
    void update() override;
    void on_trigger_enter(engine::GameObject& other) override;

private:
    double age_ = 0;
};

}  // namespace game
