/*
 * Throws the level's bottles in turn and keeps the hand and the two displays in step with them.
 * awake copies the current level's bottles into shootable, and start then sets the indices and
 * shows the sprites, so the level data must be reachable through TM by awake. Shoot throws a
 * bottle or a bomb depending on ShootBomb, and a bottle throw moves both indices on when
 * isCycleBottle is set. index may rest at NoofShootable, which the throwing and showing code both
 * read as 0.
 */
#include "shooter/PlayerController.h"

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AudioService.h"

namespace game {

bool PlayerController::canshoot = true;
bool PlayerController::ShootBomb = false;

// Statics outlive a scene, so without this a flag set in one game would still hold while the next
// is being built.
void PlayerController::reset_statics() {
    canshoot = true;
    ShootBomb = false;
}

void PlayerController::awake() {
    SetShootable();
}

void PlayerController::start() {
    ShootBomb = false;
    canshoot = true;
    Switchindex = 1;
    UpdateNextBottleColor();
    GetActiveAnimationController();
    index = 0;
    show_current();
}

// The list grows but never shrinks: after a five-bottle level, a three-bottle one overwrites slots
// 0 to 2 and leaves 3 and 4. NoofShootable, not the list's size, therefore bounds the cycle.
// Without level data the previous bottles and count stay.
void PlayerController::SetShootable() {
    const TileManager* tiles = TM.get();
    const LevelDatacontainer* data = tiles ? tiles->current_level_data() : nullptr;
    if (!data) {
        world().log().error("PlayerController: no level record to take bottles from");
        return;
    }
    NoofShootable = data->NoOfShootableBottles;
    const int available = static_cast<int>(data->Shootables_for_CURRENT_lvl.size());
    if (NoofShootable > static_cast<int>(shootable.size())) shootable.resize(static_cast<std::size_t>(NoofShootable));
    for (int i = 0; i < NoofShootable && i < available; ++i)
        shootable[static_cast<std::size_t>(i)] = data->Shootables_for_CURRENT_lvl[static_cast<std::size_t>(i)];
}

void PlayerController::take_level_bottles() {
    SetShootable();
    Switchindex = 1;
    UpdateNextBottleColor();
    index = 0;
    show_current();
}

// --- Throws

void PlayerController::Shoot() {
    // canshoot is not tested here; the caller does that first, as MouseInputs does.
    if (ShootBomb)
        throw_bomb();
    else
        throw_bottle();
}

void PlayerController::throw_bottle() {
    // Wraps before the lookup, since ChangeColor can leave index one past the last bottle.
    if (index == NoofShootable) index = 0;
    const BottleTemplate* current = bottle(index);
    engine::SpriteRenderer* hand = spr.get();
    if (!current || !*current || !hand) {
        world().log().error("PlayerController: no bottle " + std::to_string(index) + " to throw");
        return;
    }
    engine::GameObject& thrown = world().instantiate(current->recipe, hand->game_object().world_position());
    if (auto* body = thrown.get<engine::Rigidbody2D>()) body->set_velocity({0, speed});
    play_throw_sound();
    if (engine::Animator* anim = plyAnim.get()) anim->set_trigger("Throw");
    // Comes last, so the bottle thrown is the one the hand was showing.
    if (isCycleBottle) ChangeColor();
}

void PlayerController::throw_bomb() {
    show(spr.get(), &Bomb);
    if (engine::SpriteRenderer* hand = spr.get(); hand && CurrentBottleSPR) CurrentBottleSPR->sprite = hand->sprite;
    if (Bomb) {
        // The bomb starts at the character's own position, not the hand's, and rises at a fixed
        // speed instead of the speed field. Neither index moves, so the same bottle is current
        // afterwards.
        engine::GameObject& bomb = world().instantiate(Bomb.recipe, game_object().world_position());
        if (auto* body = bomb.get<engine::Rigidbody2D>()) body->set_velocity({0, 10});
        play_throw_sound();
    }
    show_current();
}

void PlayerController::play_throw_sound() {
    if (engine::AudioService* audio = world().services().audio; audio && throw_clip)
        audio->play_sound_effect(throw_clip);
}

// --- Bottles shown

void PlayerController::ChangeColor() {
    // With three bottles, index and Switchindex go from 0 and 1 to 1 and 2, then 2 and 0, then 3
    // and 1. The 3 stands for 0 and is wrapped by the next throw.
    Switchindex = Switchindex + 1 == NoofShootable ? 0 : Switchindex + 1;
    UpdateNextBottleColor();
    index = index + 1;
    show_current();
}

void PlayerController::UpdateNextBottleColor() {
    show(NextBottleSPR.get(), bottle(Switchindex));
}

// Changes the hand and index only; the next-bottle and current-bottle displays keep their sprites.
void PlayerController::ChangeBottleColor(int i) {
    show(spr.get(), bottle(i));
    index = i;
}

void PlayerController::UpdateBottleColor(int i, engine::SpriteRenderer& sprd) {
    show(&sprd, bottle(i));
}

void PlayerController::GetActiveAnimationController() {
    const engine::GameObject* holder = CharacterHolder.get();
    if (!holder) return;
    // If several characters are active the last one wins; if none is, the earlier animator stays.
    for (const engine::GameObject* character : holder->children())
        if (character->active_in_hierarchy()) plyAnim = character->get<engine::Animator>();
}

engine::Animator* PlayerController::animator() const {
    return plyAnim.get();
}

// The hand shows the current bottle (the first one when index has run past
// the last) and the current-bottle display copies the hand.
void PlayerController::show_current() {
    show(spr.get(), bottle(index == NoofShootable ? 0 : index));
    if (engine::SpriteRenderer* hand = spr.get(); hand && CurrentBottleSPR) CurrentBottleSPR->sprite = hand->sprite;
}

// Returns null for an index outside the list, which callers must allow for. The pointer goes stale
// once SetShootable resizes the list.
const BottleTemplate* PlayerController::bottle(int i) const {
    if (i < 0 || i >= static_cast<int>(shootable.size())) return nullptr;
    return &shootable[static_cast<std::size_t>(i)];
}

void PlayerController::show(engine::SpriteRenderer* renderer, const BottleTemplate* shown) const {
    // A missing renderer or bottle leaves the old sprite in place, so callers pass lookups on
    // unchecked.
    if (renderer && shown) renderer->sprite = shown->sprite;
}

}  // namespace game
