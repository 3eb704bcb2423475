#pragma once
#include <optional>
#include <string_view>

#include "levels/BottleTemplate.h"
#include "platform/core/Template.h"
#include "scenes/Assets.h"

namespace game {

// Collision layers of the play field. Lanes meet nothing (they are only
// tapped); thrown bottles and bombs meet targets and the borders; the end
// lines meet only targets, so a throw never crosses them by accident; the
// character meets only what it can pick up.
namespace layer {
inline constexpr std::uint16_t play = 0x0001;  // thrown bottles and bombs
inline constexpr std::uint16_t lanes = 0x0002;
inline constexpr std::uint16_t targets = 0x0004;
inline constexpr std::uint16_t lines = 0x0008;
inline constexpr std::uint16_t borders = 0x0010;
inline constexpr std::uint16_t pickups = 0x0020;    // the mystery bottle: the character collects it
inline constexpr std::uint16_t character = 0x0040;  // meets pickups only
inline constexpr std::uint16_t thrown_meets = targets | borders;
}  // namespace layer

// The templates of the game scene: thrown bottles by colour, the bomb, a
// puzzle cell and the particle effects.
struct GameTemplates {
    explicit GameTemplates(const Assets& assets);

    // The thrown bottle of colour `tag` ("Red", "Green", "Blue").
    std::optional<BottleTemplate> bottle(std::string_view tag) const;
    const BottleTemplate& bomb() const { return bomb_; }
    const engine::Template& puzzle_cell() const { return cell_; }
    const engine::Template& hit_effect() const { return hit_; }
    const engine::Template& break_effect() const { return break_; }
    const engine::Template& pickup_effect() const { return pickup_; }  // a caught mystery bottle
    engine::Sprite target_sprite(std::string_view tag) const;

    static constexpr float throw_speed = 8;  // units per second

private:
    const Assets& assets_;
    BottleTemplate red_, green_, blue_, bomb_;
    engine::Template cell_, hit_, break_, pickup_;
};

}  // namespace game
