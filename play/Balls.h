#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

class Gamemanager;

// Marks a target bottle. The targets left in a level are the active
// objects that carry it; each one counts itself in with the controller
// while it is active, so the controller need not search for them.
class Balls : public engine::Behaviour {
public:
    void on_collision_enter(const engine::Collision2D& collision) override;

    // Counts this target with `gm` (once), leaving any controller it was
    // counted with before.
    void count_in(Gamemanager* gm);

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    void leave();
    engine::Ref<Gamemanager> counted_by_;
};

}  // namespace game
