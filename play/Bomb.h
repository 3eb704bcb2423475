#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

// On the bomb the shooter throws when the combo puzzle grants one. Its
// first solid contact widens its blast box (`col`, a trigger) across the
// row; every target that enters the blast is cleared, and the bomb goes at
// the end of that frame. However it ends, the shooter throws bottles again.
//
// The template carries the blast box first (smaller than the solid box, so
// the solid box touches first), then a solid box, a dynamic rigid body and
// this behaviour.
class Bomb : public engine::Behaviour {
public:
    engine::Ref<engine::BoxCollider2D> col;  // its own (first) box, taken when created

    static constexpr engine::Vec2 blast_size{8, 1.1f};

    bool spent() const { return spent_; }

    void awake() override;
    void on_collision_enter(const engine::Collision2D& collision) override;
    void on_trigger_enter(engine::GameObject& other) override;
    void late_update() override;
    void on_destroy() override;

private:
    bool spent_ = false;
};

}  // namespace game
