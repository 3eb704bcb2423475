#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec.h"

namespace game {

class PlayerController;
class TileManager;

// Turns a tap on a lane into the character's slide to it and a throw on
// arrival; opens the lanes each level asks for.
class MouseInputs : public engine::Behaviour {
public:
    engine::Ref<TileManager> TM;
    engine::Ref<PlayerController> p;
    std::string lane = "lane";  // tag of a tappable lane
    // From left to right: leftlane3, leftlane2, leftlane1, centerlane,
    // rightlane1, rightlane2, rightlane3.
    engine::ObjectHandle centerlane, leftlane1, leftlane2, leftlane3, rightlane1, rightlane2, rightlane3;
    float Lerptime = 1;    // seconds a slide takes
    float delaytimer = 0;  // seconds of the throw cooldown
    // Taps on the character's lane that could not throw at once (a slide,
    // the cooldown or the puzzle's judging held them) wait, this many at
    // most, and throw as soon as nothing holds them.
    static constexpr int max_kept_throws = 2;

    void SetlanesActive();
    void Clickkking(int lane_number);

    // Read-only views of the private state, for tests.
    bool moving() const { return MovePlayer; }
    bool cooling_down() const { return cooldownShoot; }
    engine::Vec2 move_target() const { return postoMov; }
    int kept_throws() const { return kept_throws_; }

    void awake() override;
    void update() override;

private:
    void read_tap();
    engine::GameObject* lane_at(engine::Vec2 world_point) const;
    void SmoothMove(float posx);
    void PlayerMove(engine::Vec2 pos2mov);
    void Countdown();
    bool can_throw_now() const;
    void throw_now(PlayerController& player);
    void keep_throw();
    void throw_kept();

    engine::Vec2 postoMov;
    float currentlerptime = 0;
    bool MovePlayer = false;
    bool cooldownShoot = false;
    int kept_throws_ = 0;
};

}  // namespace game
