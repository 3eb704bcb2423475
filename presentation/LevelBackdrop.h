#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"

namespace engine {
class TiledSpriteRenderer;
}

namespace game {

// The picture behind the lanes: each group of levels has its own place (a
// shelf, a cellar, a harbour...), chosen when a level loads.
class LevelBackdrop : public engine::Behaviour {
public:
    struct Group {
        int first, last;  // level numbers, from 1
        std::string_view sprite;
    };
    static constexpr std::array<Group, 6> groups{{
        {1, 19, "backdrop_shelf"},  // the levels that teach the game
        {20, 24, "backdrop_cellar"},
        {25, 34, "backdrop_harbour"},
        {35, 44, "backdrop_market"},
        {45, 54, "backdrop_garden"},
        {55, 60, "backdrop_sky"},
    }};
    // The field's own night tiles, for a level outside every group.
    static constexpr std::string_view plain_sprite = "field_tile";

    // The group of level `number`, or -1 when no group holds it.
    static int group_of(int number);
    static std::string_view sprite_for_level(int number);

    // `pictures` holds one sprite per group, in the order of `groups`.
    LevelBackdrop(std::vector<engine::Sprite> pictures, engine::Sprite plain)
        : pictures_(std::move(pictures)), plain_(plain) {}

    // Shows the picture of level `number` on this object's tiles.
    void show_level(int number);
    int shown_group() const { return shown_group_; }

private:
    std::vector<engine::Sprite> pictures_;
    engine::Sprite plain_;
    int shown_group_ = -1;
};

}  // namespace game
