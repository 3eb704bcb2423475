#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// On every thrown bottle. Its first solid contact decides: the same colour
// (or a wildcard target) is a hit and sends a copy into the puzzle, anything
// else breaks the bottle with a shake. Either way the bottle is gone.
class Match : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spr;  // the bottle's own sprite, taken at start

    // The shake of a break: magnitude, roughness, fade-in, fade-out.
    static constexpr float break_shake_magnitude = 15;
    static constexpr float break_shake_roughness = 0.3f;
    static constexpr float break_shake_fade_in = 0.2f;
    static constexpr float break_shake_fade_out = 0.2f;

    void start() override;
    void on_collision_enter(const engine::Collision2D& collision) override;

private:
    void hit(engine::GameObject& target);
    void shake_camera();
};

}  // namespace game
