#pragma once
#include <cstdint>
#include <vector>

#include "levels/BottleTemplate.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/services/AudioClip.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class TileManager;

// The player's character: holds the bottle thrown next, shows the current
// and the next bottle, throws bottles (or the bomb) straight up, and plays
// the throw animation of the active character. Lane input asks it to throw.
class PlayerController : public engine::Behaviour {
public:
    // Throwing is allowed / the next throw is a bomb. Shared by the whole game.
    static bool canshoot;
    static bool ShootBomb;
    // Called by the game scene's builder before it builds.
    static void reset_statics();

    float speed = 0;  // upward speed of a thrown bottle, units per second
    engine::Ref<TileManager> TM;
    BottleTemplate Bomb;                    // the bomb: sprite renderer, rigid body and Bomb on its root
    std::vector<BottleTemplate> shootable;  // the level's bottles; at least as many slots as any level needs
    std::int32_t index = 0;                 // current bottle; NoofShootable stands for 0
    std::int32_t Switchindex = 0;           // next bottle
    std::int32_t NoofShootable = 0;
    bool isCycleBottle = false;                            // every normal throw advances the bottles
    engine::Ref<engine::SpriteRenderer> spr;               // the bottle in the hand; throws start here
    engine::Ref<engine::SpriteRenderer> NextBottleSPR;     // display of the next bottle
    engine::Ref<engine::SpriteRenderer> CurrentBottleSPR;  // display of the current bottle
    engine::ObjectHandle CharacterHolder;                  // the playable characters, one active
    engine::AudioClipHandle throw_clip;                    // heard as a bottle or a bomb leaves the hand

    void SetShootable();
    void Shoot();
    void ChangeColor();
    void UpdateNextBottleColor();
    void ChangeBottleColor(int i);
    void UpdateBottleColor(int i, engine::SpriteRenderer& sprd);
    void GetActiveAnimationController();

    // A new level became current: its bottles, the first in the hand and
    // the second shown as next (index 0, Switchindex 1), as at start-up.
    void take_level_bottles();
    // The first bottle current, the second next.
    void reset_index() {
        index = 0;
        Switchindex = 1;
    }

    engine::Animator* animator() const;  // the active character's, for the scene and tests

    void awake() override;
    void start() override;

private:
    void play_throw_sound();
    void throw_bottle();
    void throw_bomb();
    const BottleTemplate* bottle(int i) const;
    void show(engine::SpriteRenderer* renderer, const BottleTemplate* bottle) const;
    void show_current();

    engine::Ref<engine::Animator> plyAnim;
};

}  // namespace game
