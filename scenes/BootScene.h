#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "scenes/Assets.h"

namespace game {

// Scene 0's title card. It covers no loading of its own (the menu is built
// while the card's first frame is on screen), so it holds for `hold_seconds`
// of real time, 0 by default: one frame, then the menu. A tap or any key
// skips whatever is left of it at once.
class TitleCard : public engine::Behaviour {
public:
    double hold_seconds = 0;

    void start() override;
    void update() override;

private:
    void leave();
    bool leaving_ = false;
};

// Scene 0: the title card, which moves on to the menu by itself.
void build_boot_scene(engine::World& world, const Assets& assets);

}  // namespace game
