#pragma once
#include "platform/core/World.h"
#include "scenes/Assets.h"
#include "scenes/GameContent.h"
#include "scenes/game/GameParts.h"

namespace game {

// The tutorial panels of the content, each hidden on a canvas above the HUD
// and named as the level files name it: the field dimmed, a box with the
// panel's picture, its lines and a close button. Also the audio service's
// object, which a panel switches off while it starts and its close button
// switches on again.
class TutorialRig {
public:
    explicit TutorialRig(const GameContent& content) : content_(content) {}
    void build(engine::World& world, const Assets& assets, GameParts& parts) const;
    void wire(GameParts& parts) const;

private:
    const GameContent& content_;
};

}  // namespace game
