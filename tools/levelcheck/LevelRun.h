#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "levels/LevelSpec.h"
#include "platform/core/World.h"
#include "platform/render/SceneRenderer.h"
#include "scenes/GameContent.h"
#include "scenes/RecordingServices.h"

namespace game {
class MiniPuzzle;
class MouseInputs;
class PlayerController;
}  // namespace game

namespace levelcheck {

// What the game is built from, but for its levels, loaded from
// `assets_folder` as the game loads it: `assets` (already loaded there),
// the music lists, the tutorial panels, the shop and the chest. False, with
// every mistake in `errors`, when a file is broken.
bool load_base_content(const std::filesystem::path& assets_folder, const game::Assets& assets,
                       game::GameContent& content, std::vector<std::string>& errors);

// How a level stands after a throw.
enum class Standing { InPlay, Won, Lost, Refused, Stuck };

// One level played in the real game scene, headless: fixed 1/60 s frames,
// a seeded random source, recording services and a save file in its own
// data folder. A throw is a tap on a lane followed by frames until the
// throw gate opens again or the level ends.
class LevelRun {
public:
    // `base`: the game's content but for its levels (assets, music, shop,
    // tutorial panels); the run plays `level` alone, as the newest level of
    // a first start, with no tutorials.
    LevelRun(const game::GameContent& base, const game::LevelSpec& level, const std::filesystem::path& data_folder);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // False when the level never opened for throwing.
    bool ready() const { return ready_; }
    // Told after every frame from now on (a journal of the run's input).
    std::function<void(engine::World&)> after_frame;
    Standing throw_at(int lane);
    // A line's move: presses of the next-bottle switch, then a throw.
    Standing play(int presses, int lane);
    // How many presses of the next-bottle switch make a difference: none
    // when the level shows no switch, else one less than its bottles.
    int useful_presses() const;

    // The open lanes (1..7), left to right.
    const std::vector<int>& open_lanes() const { return lanes_; }
    // Everything the rest of the level depends on but the time and the
    // place of the character: targets left, puzzle cells, combos made,
    // hearts, the bottle in the hand.
    std::string state_key() const;
    // No target stands in the lane: a throw there only breaks at the top.
    bool lane_is_empty(int lane) const;
    // The lane the character stands in (0 while it slides).
    int lane_of_character() const;
    // The colour of the lowest target left in the lane ("" when none): the
    // one a throw up it meets.
    std::string lowest_in(int lane) const;
    // The colour thrown after `presses` presses of the next-bottle switch.
    std::string hand_after(int presses) const;
    // The colour the puzzle's waiting cells share: "" when none wait,
    // "mixed" when they differ.
    std::string waiting_colour() const;
    // Whether a combo of the colour is still to be made.
    bool combo_needed(const std::string& colour) const;
    // Hits still needed at the least: three a missing combo, less the alike
    // cells already waiting for one of those combos.
    int hits_needed() const;
    int targets_left() const;
    int hearts() const;
    int stars() const;
    // The stars a win would give now, the hearts lost so far counted.
    int stars_if_won_now() const;
    Standing standing() const;
    bool moving() const { return level_.isMovableLevel; }
    double seconds() const { return world_.time().time(); }
    // Seconds of drift the formation still had to spare before it met the
    // end line, the least over the whole run (every target at the moment
    // it was hit, those left at the end). Infinite on a level that does
    // not move or never reaches the line.
    double slack() const { return slack_; }
    // What the level's end said, for reports.
    std::string ending() const;
    // One frame of 1/60 s with no input.
    void frame();
    // Off, the lost-cause rule only notes a combo out of reach and the
    // level plays on, so a search can ask whether a win would remain; the
    // game itself never turns it off.
    void set_lost_cause_ending(bool ends);
    // The lost-cause rule found a combo out of reach: the level ended for
    // it or, with that ending off, would have.
    bool lost_cause() const;

private:
    void tap(engine::Vec2 world_point);
    bool settled() const;
    void watch_targets();
    double seconds_to_end_line(const engine::GameObject& target) const;

    game::LevelSpec level_;
    game::GameContent content_;
    engine::World world_;
    game::RecordingServices services_{world_.log()};
    engine::Ref<game::MiniPuzzle> puzzle_;
    engine::Ref<game::MouseInputs> input_;
    engine::Ref<game::PlayerController> shooter_;
    engine::ObjectHandle end_line_;
    std::vector<engine::ObjectHandle> lane_objects_;
    engine::ObjectHandle next_switch_;
    std::vector<engine::ObjectHandle> targets_;
    std::vector<bool> was_active_;
    std::vector<int> lanes_;
    bool ready_ = false;
    double slack_;
};

}  // namespace levelcheck
