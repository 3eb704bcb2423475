#pragma once
#include <vector>

#include "platform/core/World.h"
#include "scenes/Assets.h"

namespace engine {
class Animator;
class Button;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class Gamemanager;

// What the end panels and the pause controls of the game scene are made of,
// for the scene builder to wire.
struct GameHud {
    engine::GameObject* hud_root = nullptr;  // the HUD canvas's object
    engine::GameObject* overlay = nullptr;   // the scene-transition cover
    engine::Animator* transition = nullptr;
    engine::GameObject* level_complete_panel = nullptr;
    engine::GameObject* game_over_panel = nullptr;
    engine::GameObject* pause_panel = nullptr;
    engine::GameObject* star_group = nullptr;
    engine::GameObject* star_transform = nullptr;  // stars 0, 1, 2
    engine::UiText* completed_level_text = nullptr;
    engine::UiText* coins_paid_text = nullptr;  // on the level-complete panel
    std::vector<engine::UiImage*> hearts;       // icons 0 and 1, each with a "Hurt" animator
    engine::UiImage* cross1 = nullptr;
    engine::UiImage* cross2 = nullptr;
    engine::GameObject* skip_offer = nullptr;  // on the game-over panel
    engine::Button* skip_button = nullptr;
    engine::UiText* skip_text = nullptr;
    engine::Button* complete_levels_button = nullptr;  // back to the level selection
    engine::Button* game_over_levels_button = nullptr;
};

// The game scene's screen-space layers: the transition cover, the pause
// button, and the level-complete, game-over and pause panels (hidden). The
// buttons call the controller `gm`.
GameHud make_game_hud(engine::World& world, const Assets& assets, Gamemanager& gm);

}  // namespace game
