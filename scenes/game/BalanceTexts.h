#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Vec.h"
#include "scenes/Assets.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

class Savemanager;

// Shows the three balances of the save (coins, eggs, carrots) on a screen
// while it is up, rewriting a text only when its number changed. It reads
// them as the screen shows and after each frame's updates and timed calls,
// so a screen never shows a balance from before a grant made as it opened.
class BalanceTexts : public engine::Behaviour {
public:
    engine::Ref<Savemanager> SM;
    std::array<engine::Ref<engine::UiText>, 3> texts;  // coins, eggs, carrots

    void on_enable() override { refresh(); }
    void late_update() override { refresh(); }

private:
    void refresh();

    std::array<std::int32_t, 3> values_{};
    std::array<bool, 3> shown_{};
};

// Where the balances of coins, eggs and carrots stand: each icon's top-left
// corner (art pixels from the parent's top left) and the width of the text
// after it.
struct BalancePlaces {
    std::array<engine::Vec2, 3> at;
    std::array<float, 3> text_width;
};

// The three balances on `parent`, each after its currency's icon.
BalanceTexts& make_balances(engine::World& world, const Assets& assets, engine::GameObject& parent,
                            const BalancePlaces& places);

}  // namespace game
