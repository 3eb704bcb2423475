#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

// The end line: the first thing to touch it loses the level, with the break
// feedback where it touched and the line's "EndlineTrigger" animation.
// While a touch lasts (`hit`) further touches do not lose again; the end of
// any touch re-arms it. It answers solid contacts and trigger overlaps alike,
// so it can be a trigger zone that the moving formation (kinematic bodies)
// reaches as well as a solid box that thrown bottles hit.
class Death : public engine::Behaviour {
public:
    bool hit = false;

    void SetunsetHit(bool value) { hit = value; }

    void start() override;
    void on_collision_enter(const engine::Collision2D& collision) override;
    void on_collision_exit(const engine::Collision2D& collision) override;
    void on_trigger_enter(engine::GameObject& other) override;
    void on_trigger_exit(engine::GameObject& other) override;

private:
    void touch_begins(const engine::GameObject* other);
    void touch_ends() { hit = false; }

    engine::Ref<engine::Animator> EndlineAnimator;
};

}  // namespace game
