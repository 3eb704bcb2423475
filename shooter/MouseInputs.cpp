#include "shooter/MouseInputs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "play/Gamemanager.h"
#include "shooter/PlayerController.h"

namespace game {

namespace {

// Equal within a millionth of the larger magnitude, or both next to zero.
bool approximately(float a, float b) {
    // Grows with the values: around 3 it is about 0.000003. The denormal term keeps it above zero
    // when both are 0, which the strict comparison below needs.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(b - a) < tolerance;
}

// A missing Gamemanager counts as a closed gate.
bool input_gate_open() {
    const Gamemanager* gm = Gamemanager::instance.get();
    return gm && gm->input;
}

}  // namespace

void MouseInputs::awake() {
    SetlanesActive();
}

void MouseInputs::SetlanesActive() {
    const TileManager* tiles = TM.get();
    const LevelDatacontainer* data = tiles ? tiles->current_level_data() : nullptr;
    if (!data) {
        world().log().error("MouseInputs: no level record to open lanes for");
        return;
    }
    kept_throws_ = 0;  // taps of the level before are not thrown into this one
    if (PlayerController* player = p.get(); player && centerlane) {
        engine::GameObject& character = player->game_object();
        character.set_world_position({centerlane->world_position().x, character.world_position().y, 0});
    }
    // A level opens exactly its own lanes: the outermost two close again
    // after a seven-lane level. A value naming no lane set keeps them all.
    auto open = [this](bool l1, bool r1, bool l2, bool r2, bool outer) {
        set_active(centerlane, true);
        set_active(leftlane1, l1);
        set_active(rightlane1, r1);
        set_active(leftlane2, l2);
        set_active(rightlane2, r2);
        set_active(leftlane3, outer);
        set_active(rightlane3, outer);
    };
    switch (data->activelanes) {
        case Activelanes::one:
            open(false, false, false, false, false);
            world().log().info("1");
            break;
        case Activelanes::Two:
            open(true, false, false, false, false);
            break;
        case Activelanes::three:
            open(true, true, false, false, false);
            break;
        case Activelanes::four:
            open(true, true, true, false, false);
            break;
        case Activelanes::Five:
            open(true, true, true, true, false);
            break;
        case Activelanes::Seven:
            open(true, true, true, true, true);
            break;
        default:
            break;
    }
}

void MouseInputs::Clickkking(int lane_number) {
    world().log().info(std::to_string(lane_number) + "is clicked");
}

void MouseInputs::update() {
    // A closed gate (a pause, an end panel) lets no kept tap through.
    if (!input_gate_open()) kept_throws_ = 0;
    read_tap();
    if (MovePlayer) PlayerMove(postoMov);
    throw_kept();
}

// Only the first finger counts, and only in the frame its touch begins, so holding or dragging
// does not repeat the tap.
void MouseInputs::read_tap() {
    engine::Input& in = world().input();
    if (in.touch_count() < 1 || !input_gate_open()) return;
    const engine::Touch& touch = in.touch(0);
    const engine::CameraView* camera = world().main_camera();
    PlayerController* player = p.get();
    if (touch.phase != engine::TouchPhase::Began || !camera || !player) return;
    engine::GameObject* tapped = lane_at(camera->screen_to_world(touch.position));
    if (!tapped) return;
    const float lane_x = tapped->world_position().x;
    // A tap on another lane allows throwing again even if canshoot was false; a tap on the
    // character's own lane does not.
    if (lane_x != player->game_object().world_position().x) PlayerController::canshoot = true;
    // Exact equality is enough here, as postoMov.x was copied unchanged from a lane's x.
    if (MovePlayer && lane_x == postoMov.x) {
        keep_throw();  // one more throw once the slide there ends
        return;
    }
    // The newest lane wins: throws kept for another lane are not thrown here.
    if (MovePlayer || !approximately(lane_x, player->game_object().world_position().x)) kept_throws_ = 0;
    // A tap on the character's own lane takes this path too: the slide has no distance, so
    // PlayerMove finds it finished in the same frame and throws or keeps the throw.
    SmoothMove(lane_x);
}

// Where colliders overlap the point (a target standing in its lane), the
// lane is the one found: a tap anywhere in a lane picks that lane.
engine::GameObject* MouseInputs::lane_at(engine::Vec2 world_point) const {
    for (engine::GameObject* o : world().physics().objects_at(world_point))
        if (o->compare_tag(lane)) return o;
    return nullptr;
}

// The target takes the character's present y, so the slide is purely sideways.
void MouseInputs::SmoothMove(float posx) {
    const PlayerController* player = p.get();
    if (!player) return;
    postoMov = {posx, player->game_object().world_position().y};
    MovePlayer = true;
}

void MouseInputs::PlayerMove(engine::Vec2 pos2mov) {
    PlayerController* player = p.get();
    if (!player) {
        MovePlayer = false;
        return;
    }
    engine::GameObject& character = player->game_object();
    // While game time stands still (a pause, a tutorial) a slide under way
    // stands still with it, and does not arrive and throw under the panel.
    if (world().time().delta() <= 0 && !approximately(character.world_position().x, pos2mov.x)) return;
    currentlerptime += static_cast<float>(world().time().delta());
    if (currentlerptime >= Lerptime) currentlerptime = Lerptime;
    const float fraction = Lerptime > 0 ? currentlerptime / Lerptime : 1.0f;
    const engine::Vec2 now = character.world_position().xy();
    character.set_world_position(
        {engine::lerp(now.x, postoMov.x, fraction), engine::lerp(now.y, postoMov.y, fraction), 0});
    if (approximately(character.world_position().x, pos2mov.x)) {
        if (can_throw_now())
            throw_now(*player);
        else
            keep_throw();
        MovePlayer = false;
        currentlerptime = 0;
    }
}

bool MouseInputs::can_throw_now() const {
    return PlayerController::canshoot && !cooldownShoot;
}

void MouseInputs::throw_now(PlayerController& player) {
    player.Shoot();
    Countdown();
}

// Beyond max_kept_throws further taps are dropped: with two waiting, a third changes nothing.
void MouseInputs::keep_throw() {
    kept_throws_ = std::min(kept_throws_ + 1, max_kept_throws);
}

void MouseInputs::throw_kept() {
    PlayerController* player = p.get();
    if (kept_throws_ == 0 || MovePlayer || !player || !input_gate_open() || !can_throw_now()) return;
    --kept_throws_;
    throw_now(*player);
}

// The flag goes up at once, so a second throw in the same frame is refused. With a delaytimer of
// 0.5, a throw kept 0.2 s after the last one waits another 0.3 s.
void MouseInputs::Countdown() {
    cooldownShoot = true;
    world().after(
        *this, delaytimer, [this] { cooldownShoot = false; }, engine::TimeClock::Scaled, engine::CallKind::Routine);
}

}  // namespace game
