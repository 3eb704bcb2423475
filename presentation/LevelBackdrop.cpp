/*
 * Turns a level number into an index in `groups`, then uses that index for the sprite name or for
 * `pictures_`, which must run in the same order.
 */
#include "presentation/LevelBackdrop.h"

#include "platform/core/GameObject.h"
#include "platform/render/TiledSpriteRenderer.h"

namespace game {

int LevelBackdrop::group_of(int number) {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (number >= groups[i].first && number <= groups[i].last) return static_cast<int>(i);
    return -1;
}

std::string_view LevelBackdrop::sprite_for_level(int number) {
    const int group = group_of(number);
    return group < 0 ? plain_sprite : groups[static_cast<std::size_t>(group)].sprite;
}

void LevelBackdrop::show_level(int number) {
    shown_group_ = group_of(number);
    auto* tiles = game_object().get<engine::TiledSpriteRenderer>();
    if (!tiles) return;
    const auto group = static_cast<std::size_t>(shown_group_);
    // Level 22 is group 1 and takes pictures_[1]; level 61 gives -1 and takes plain_, as does a
    // group past the end of pictures_.
    tiles->sprite = shown_group_ >= 0 && group < pictures_.size() ? pictures_[group] : plain_;
}

}  // namespace game
