/*
 * Plays one level in the real game by simulated taps. The constructor loads a world holding just
 * that level and waits until it takes throws; play() then presses the switch, taps a lane and
 * steps frames until the throw has come to rest. All time passes through frame(), which also
 * watches the targets, so that slack_ keeps the least time one had left before the end line. The
 * other methods read the live scene: state_key() and hits_needed() describe the position,
 * standing() and ending() the outcome. Callers check ready() before playing, and one run must end
 * before another begins.
 */
#include "tools/levelcheck/LevelRun.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "levels/LevelFile.h"
#include "levels/LevelGeometry.h"
#include "levels/TutorialPanels.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "play/Balls.h"
#include "play/Death.h"
#include "play/Gamemanager.h"
#include "play/Match.h"
#include "progress/Savemanager.h"
#include "puzzle/LostCause.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/SceneList.h"
#include "shooter/MouseInputs.h"
#include "shooter/PlayerController.h"

namespace levelcheck {

namespace {

// A fixed step, not the real clock, drives the game, so waits are counted in game time:
// longest_throw is about 720 frames.
constexpr double frame_seconds = 1.0 / 60.0;
// Longest a throw may take to come to rest: a slide, the flight up the
// tallest lane, the puzzle's judging and the pipe, with room to spare.
constexpr double longest_throw = 12.0;
constexpr int screen_width = 540;
constexpr int screen_height = 960;

// Looked up afresh at each use and null while no manager exists, so callers test it.
game::Gamemanager* controller() {
    return game::Gamemanager::instance.get();
}

float bottom_of(const engine::GameObject& o) {
    const auto* box = o.get<engine::BoxCollider2D>();
    const float half = box ? box->size.y * 0.5f - box->offset.y : 0;
    return o.world_position().y - half;
}

float top_of(const engine::GameObject& o) {
    const auto* box = o.get<engine::BoxCollider2D>();
    const float half = box ? box->size.y * 0.5f + box->offset.y : 0;
    return o.world_position().y + half;
}

}  // namespace

// A failed load does not stop the next, so one call gathers the errors of all three. Errors
// already in the list also make it return false. The content keeps a pointer to `assets`, which
// must outlive it.
bool load_base_content(const std::filesystem::path& assets_folder, const game::Assets& assets,
                       game::GameContent& content, std::vector<std::string>& errors) {
    content.assets = &assets;
    if (auto tracks = game::load_music_tracks(assets_folder / "music" / "tracks.json", errors))
        content.music = std::move(*tracks);
    if (auto panels = game::load_tutorial_panels(game::tutorial_panels_file(assets_folder), errors))
        content.tutorials = std::move(*panels);
    game::load_economy(assets_folder, content, errors);
    return errors.empty();
}

LevelRun::LevelRun(const game::GameContent& base, const game::LevelSpec& level,
                   const std::filesystem::path& data_folder)
    : level_(level), content_(base), slack_(std::numeric_limits<double>::infinity()) {
    // The copied content is cut down to this one level, so index 0 is the level under test, and
    // tutorials are off so that none comes between the taps.
    content_.levels = {level_};
    content_.first_level = 0;
    content_.show_tutorials = false;
    world_.log().set_echo(false);
    // Each run starts from a first start's save: the level is the newest.
    std::error_code ignored;
    // Everything in data_folder is deleted, so it must be a folder kept for the checker alone.
    std::filesystem::remove_all(data_folder, ignored);
    std::filesystem::create_directories(data_folder, ignored);
    world_.services().data_folder = data_folder;
    services_.install(world_);
    game::register_scenes(world_, content_);
    world_.set_screen_size(screen_width, screen_height);
    world_.input().set_screen_height(screen_height);
    world_.load_scene_now(game::game_scene);
    // The search forks this process mid-level, so no other thread may be
    // running (a lock held at the fork stays held in the copy): saves are
    // written on the game's own thread.
    if (auto* saves = world_.find_first<game::Savemanager>(true)) saves->write_in_background = false;
    // The list is filled once and keeps its order, because state_key() and was_active_ identify a
    // target by its place in it.
    for (game::Balls* target : world_.find_all<game::Balls>(true)) targets_.emplace_back(&target->game_object());
    puzzle_ = world_.find_first<game::MiniPuzzle>(true);
    input_ = world_.find_first<game::MouseInputs>(true);
    shooter_ = world_.find_first<game::PlayerController>(true);
    end_line_ = world_.find_by_name("End Line", true);
    next_switch_ = world_.find_by_name("Next Bottle Switch", true);
    for (int lane = 1; lane <= 7; ++lane)
        lane_objects_.emplace_back(world_.find_by_name("Lane" + std::to_string(lane), true));
    // The level opens behind the transition cover; wait until it takes throws.
    for (double waited = 0; waited < longest_throw && !ready_; waited += frame_seconds) {
        frame();
        ready_ = controller() && settled();
    }
    // The first record of active targets is taken after the opening. Until then its size differs
    // from that of targets_, and watch_targets() skips those frames.
    was_active_.clear();
    for (const auto& t : targets_) was_active_.push_back(t && t->active_in_hierarchy());
    for (int lane = 1; lane <= 7; ++lane)
        if (const engine::GameObject* o = lane_objects_[static_cast<std::size_t>(lane - 1)].get();
            o && o->active_in_hierarchy())
            lanes_.push_back(lane);
}

LevelRun::~LevelRun() {
    world_.shutdown();
}

// The targets are looked at after every tick, so a hit is measured in the frame it happens.
// Stepping the world any other way would miss it.
void LevelRun::frame() {
    world_.tick(frame_seconds);
    if (after_frame) after_frame(world_);
    watch_targets();
}

// The press and the release need separate frames to be seen as a tap. The release is only queued
// here, so the caller must run another frame.
void LevelRun::tap(engine::Vec2 world_point) {
    const auto* camera = dynamic_cast<engine::Camera*>(world_.main_camera());
    if (!camera) return;
    const engine::Vec2 at = camera->world_to_screen(world_point);
    world_.input().press(0, at);
    frame();
    world_.input().release(0, at);
}

// One press fewer than there are bottles: with 3, two presses reach the others and a third would
// come back to the first.
int LevelRun::useful_presses() const {
    const engine::GameObject* s = next_switch_.get();
    const game::PlayerController* shooter = shooter_.get();
    if (!s || !s->active_in_hierarchy() || !shooter) return 0;
    return std::max(0, shooter->NoofShootable - 1);
}

// The switch is checked before each press because it may vanish on the way. A refusal can
// therefore come after some presses have already changed the hand.
Standing LevelRun::play(int presses, int lane) {
    for (int i = 0; i < presses; ++i) {
        const engine::GameObject* s = next_switch_.get();
        if (!s || !s->active_in_hierarchy()) return Standing::Refused;
        tap(s->world_position().xy());
        frame();
    }
    return throw_at(lane);
}

Standing LevelRun::throw_at(int lane) {
    const auto* camera = dynamic_cast<engine::Camera*>(world_.main_camera());
    const engine::GameObject* lane_object =
        lane < 1 || lane > 7 ? nullptr : lane_objects_[static_cast<std::size_t>(lane - 1)].get();
    const game::MouseInputs* input = input_.get();
    if (!camera || !lane_object || !lane_object->active_in_hierarchy() || !input) return Standing::Refused;
    tap({lane_object->world_position().x, -1.8f});
    // The bottle leaves the hand when the slide ends; it is followed until
    // it breaks or hits.
    bool looked = false;
    engine::ObjectHandle bottle;
    // The wait has two stages: first the slide must end, and the bottle is picked up there; then
    // its handle must go empty and the gate reopen. A win or loss ends the wait early.
    for (double waited = 0; waited < longest_throw; waited += frame_seconds) {
        frame();
        if (!looked && !input->moving()) {
            looked = true;
            if (const auto* thrown = world_.find_first<game::Match>()) bottle = &thrown->game_object();
            if (!bottle) return Standing::Refused;
        }
        if (standing() == Standing::Won || standing() == Standing::Lost) break;
        if (looked && !bottle && settled()) return Standing::InPlay;
    }
    // A won level's pipe still pours; the win stands once every combo counts.
    if (standing() == Standing::InPlay) return Standing::Stuck;
    // Targets still standing when the level ends were never measured by a hit, so their remaining
    // time is counted here.
    for (const auto& t : targets_)
        if (t && t->active_in_hierarchy()) slack_ = std::min(slack_, seconds_to_end_line(*t));
    return standing();
}

// The throw gate is open again: nothing in flight, the puzzle not judging,
// the character standing, the cooldown over, and no completed combo still
// on its way to decide the level.
bool LevelRun::settled() const {
    const game::Gamemanager* gm = controller();
    const game::MiniPuzzle* puzzle = puzzle_.get();
    const game::MouseInputs* input = input_.get();
    if (!gm || !puzzle || !input) return false;
    return gm->input && game::PlayerController::canshoot && !input->moving() && !input->cooling_down() &&
           input->kept_throws() == 0 && !puzzle->evaluating() && !puzzle->combos_complete();
}

// A target that has just been hit had its drift measured at that moment.
void LevelRun::watch_targets() {
    // Only a moving level has drift to measure, and the two lists must match in size before they
    // are compared by index.
    if (!level_.isMovableLevel || was_active_.size() != targets_.size()) return;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const engine::GameObject* t = targets_[i].get();
        const bool active = t && t->active_in_hierarchy();
        // A target that is hidden but still exists keeps its position and can be measured; an
        // empty handle cannot.
        if (was_active_[i] && !active && t) slack_ = std::min(slack_, seconds_to_end_line(*t));
        was_active_[i] = active;
    }
}

// The formation drifts down until it reaches targetpos.y. With a gap of 3 and 5 still to drift at
// speed 0.5, the target has 6 s; with only 2 left to drift it stops short of the line, and the
// answer is infinity. A target already past the line has 0 s.
double LevelRun::seconds_to_end_line(const engine::GameObject& target) const {
    const engine::GameObject* line = end_line_.get();
    const engine::GameObject* formation = target.parent();
    if (!level_.isMovableLevel || !line || !formation || level_.speed <= 0)
        return std::numeric_limits<double>::infinity();
    const double gap = bottom_of(target) - top_of(*line);
    const double drift_left = formation->world_position().y - level_.targetpos.y;
    if (drift_left < gap) return std::numeric_limits<double>::infinity();
    return std::max(0.0, gap) / level_.speed;
}

// Equal keys mean the same position to a search. For example, "110|RR|1,0,0|2|0,1" has two of
// three targets standing, two red cells waiting, one red combo counted, 2 hearts, then the hand's
// index and Switchindex; a "B" follows while ShootBomb is set. Neither the drift nor the time
// played is part of the key.
std::string LevelRun::state_key() const {
    std::string key;
    for (const auto& t : targets_) key += t && t->active_in_hierarchy() ? '1' : '0';
    key += '|';
    if (const game::MiniPuzzle* puzzle = puzzle_.get()) {
        for (const engine::GameObject* cell : puzzle->live_cells()) key += cell->tag().substr(0, 1);
        key += '|' + std::to_string(puzzle->counted(1)) + ',' + std::to_string(puzzle->counted(2)) + ',' +
               std::to_string(puzzle->counted(3));
    }
    key += '|' + std::to_string(hearts());
    if (const game::PlayerController* shooter = shooter_.get()) {
        // An index equal to NoofShootable stands for a hand about to wrap round to 0, so both must
        // give one key.
        const int index = shooter->index == shooter->NoofShootable ? 0 : shooter->index;
        key += '|' + std::to_string(index) + ',' + std::to_string(shooter->Switchindex) +
               (game::PlayerController::ShootBomb ? "B" : "");
    }
    return key;
}

// Each missing combo costs 3 hits, less the cells already waiting for it. With one red and one
// green combo missing and two red cells waiting, 6 - 2 = 4 hits remain.
int LevelRun::hits_needed() const {
    const game::MiniPuzzle* puzzle = puzzle_.get();
    if (!puzzle) return 0;
    int needed = 0;
    for (int combo = 1; combo <= 3; ++combo)
        needed += 3 * std::max(0, puzzle->required(combo) - puzzle->counted(combo));
    const auto cells = puzzle->live_cells();
    if (cells.empty() || needed == 0) return needed;
    const std::string& colour = cells.front()->tag();
    const bool alike = std::all_of(cells.begin(), cells.end(), [&](auto* c) { return c->tag() == colour; });
    const int combo = colour == "Red" ? 1 : colour == "Green" ? 2 : colour == "Blue" ? 3 : 0;
    // Waiting cells count only when they share one colour whose combo is still missing; mixed
    // cells or a finished colour save no hits.
    if (alike && puzzle->counted(combo) < puzzle->required(combo)) needed -= static_cast<int>(cells.size());
    return std::max(0, needed);
}

// A lane number outside 1 to 7 counts as empty. A target belongs to the lane whose centre is less
// than half a lane width away.
bool LevelRun::lane_is_empty(int lane) const {
    const engine::GameObject* lane_object =
        lane < 1 || lane > 7 ? nullptr : lane_objects_[static_cast<std::size_t>(lane - 1)].get();
    if (!lane_object) return true;
    const float x = lane_object->world_position().x;
    return std::none_of(targets_.begin(), targets_.end(), [x](const engine::ObjectHandle& t) {
        return t && t->active_in_hierarchy() &&
               std::abs(t->world_position().x - x) < game::level_geometry::lane_width * 0.5f;
    });
}

// Gives 0 while the character stands between lanes, as in the middle of a slide.
int LevelRun::lane_of_character() const {
    const game::PlayerController* shooter = shooter_.get();
    if (!shooter) return 0;
    const float x = shooter->game_object().world_position().x;
    for (int lane = 1; lane <= 7; ++lane)
        if (const engine::GameObject* o = lane_objects_[static_cast<std::size_t>(lane - 1)].get();
            o && std::abs(o->world_position().x - x) < 0.01f)
            return lane;
    return 0;
}

// The lowest target is the one a bottle thrown up the lane meets first. The result is empty when
// the lane has none.
std::string LevelRun::lowest_in(int lane) const {
    const engine::GameObject* lane_object =
        lane < 1 || lane > 7 ? nullptr : lane_objects_[static_cast<std::size_t>(lane - 1)].get();
    if (!lane_object) return {};
    const float x = lane_object->world_position().x;
    const engine::GameObject* lowest = nullptr;
    for (const auto& handle : targets_) {
        const engine::GameObject* t = handle.get();
        if (!t || !t->active_in_hierarchy() ||
            std::abs(t->world_position().x - x) >= game::level_geometry::lane_width * 0.5f)
            continue;
        if (!lowest || t->world_position().y < lowest->world_position().y) lowest = t;
    }
    return lowest ? lowest->tag() : std::string{};
}

// Works out the bottle without pressing anything. With 3 bottles, index 2 and two presses give (2
// + 2) % 3 = 1, and an index of 3 counts as 0.
std::string LevelRun::hand_after(int presses) const {
    const game::PlayerController* shooter = shooter_.get();
    if (!shooter || shooter->NoofShootable <= 0) return {};
    const int at = (shooter->index % shooter->NoofShootable + presses) % shooter->NoofShootable;
    const auto& bottles = shooter->shootable;
    return at < static_cast<int>(bottles.size()) ? bottles[static_cast<std::size_t>(at)].tag : std::string{};
}

// Empty means no cell is waiting, and "mixed" that the cells differ. Neither names a combo, so
// combo_needed() answers false for both.
std::string LevelRun::waiting_colour() const {
    const game::MiniPuzzle* puzzle = puzzle_.get();
    if (!puzzle) return {};
    const auto cells = puzzle->live_cells();
    if (cells.empty()) return {};
    const std::string& colour = cells.front()->tag();
    const bool alike = std::all_of(cells.begin(), cells.end(), [&](auto* c) { return c->tag() == colour; });
    return alike ? colour : std::string{"mixed"};
}

bool LevelRun::combo_needed(const std::string& colour) const {
    const game::MiniPuzzle* puzzle = puzzle_.get();
    const int combo = colour == "Red" ? 1 : colour == "Green" ? 2 : colour == "Blue" ? 3 : 0;
    return puzzle && combo > 0 && puzzle->counted(combo) < puzzle->required(combo);
}

int LevelRun::targets_left() const {
    return static_cast<int>(std::count_if(targets_.begin(), targets_.end(),
                                          [](const engine::ObjectHandle& t) { return t && t->active_in_hierarchy(); }));
}

int LevelRun::hearts() const {
    const game::Gamemanager* gm = controller();
    return gm ? gm->HeartCounter : 0;
}

// Stays 0 until the level is complete; stars_if_won_now() gives the manager's count without that
// condition.
int LevelRun::stars() const {
    const game::Gamemanager* gm = controller();
    return gm && gm->level_complete() ? gm->completion_stars() : 0;
}

int LevelRun::stars_if_won_now() const {
    const game::Gamemanager* gm = controller();
    return gm ? gm->completion_stars() : 0;
}

// A win is tested before GameOver, so a level with both set stands as won.
Standing LevelRun::standing() const {
    const game::Gamemanager* gm = controller();
    if (!gm) return Standing::Stuck;
    if (gm->level_complete()) return Standing::Won;
    if (gm->GameOver) return Standing::Lost;
    return Standing::InPlay;
}

// The order of the tests decides the text: the specific causes come first, and a mismatch is what
// remains when none of them applies.
std::string LevelRun::ending() const {
    const game::Gamemanager* gm = controller();
    if (!gm) return "no game";
    if (gm->level_complete()) return "won with " + std::to_string(stars()) + " stars";
    if (gm->loss_reason() == game::Gamemanager::LossReason::ComboOutOfReach) {
        std::string why = game::out_of_reach_text(gm->out_of_reach_combo());
        why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
        return "lost: " + why;
    }
    if (!gm->GameOver) return "still in play";
    if (const auto* line = world_.find_first<game::Death>(true); line && line->hit)
        return "lost: a target reached the end line";
    if (gm->nobottles) return "lost: the targets ran out";
    return "lost: a mismatch with no heart left";
}

// The setting lives on the current manager, so it must be made again for each new run.
void LevelRun::set_lost_cause_ending(bool ends) {
    if (game::Gamemanager* gm = controller()) gm->ends_lost_causes = ends;
}

// Reads what the manager noted, not whether the level ended, so it can be true while standing() is
// still InPlay.
bool LevelRun::lost_cause() const {
    const game::Gamemanager* gm = controller();
    return gm && gm->lost_cause_noted() != 0;
}

}  // namespace levelcheck
