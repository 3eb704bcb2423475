#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "levels/LevelFile.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"
#include "play/Balls.h"
#include "play/Gamemanager.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/GameContent.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"
#include "tests/levels/ShippedLevels.h"

namespace game::test {
namespace {

// Whatever a player does, every shipped level ends, won or lost, with one
// end event and its panel, and its puzzle judges every cell that comes, a
// pair or three at a time, none left waiting: random plays of random lanes (closed ones too),
// random waits (taps in the same frame, a second finger), pauses and
// switch presses, each from a seed that the failure names.
//
// BL_RANDOM_PLAYS sets the plays a level. BL_RANDOM_PLAY_SEED=LEVEL:SEED
// (as a failure gives it, LEVEL counted from 0) replays one play alone.

constexpr double frame = 1.0 / 60.0;
// Game time a play may run: far more than the slowest random play needs.
constexpr double longest_play = 600;
// Game time from the last target gone (or the level lost) to its panel.
constexpr double longest_ending = 5;

// About 15 s of a core in the release build; the sanitizers' build runs
// slower, and fewer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BL_RANDOM_PLAY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BL_RANDOM_PLAY_SANITIZED 1
#endif
#endif
#ifdef BL_RANDOM_PLAY_SANITIZED
constexpr int default_plays = 2;
#else
constexpr int default_plays = 10;
#endif

struct SharedContent {
    Assets assets;
    GameContent content;
    SharedContent() {
        engine::Log log;
        log.set_echo(false);
        assets.load(shipped_assets, log);
        std::vector<std::string> errors;
        content.assets = &assets;
        content.levels = shipped_levels();
        if (auto tracks = load_music_tracks(shipped_assets / "music" / "tracks.json", errors)) content.music = *tracks;
        load_economy(shipped_assets, content, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        content.show_tutorials = false;  // the tutorials have tests of their own
    }
};

const SharedContent& shared() {
    static const SharedContent content;
    return content;
}

// Cells leave the puzzle only when judged: the two of a mismatched pair,
// or the three of an evaluation. Three or more are never left unjudged.
// Seen after every frame's updates and waits, before the cells they
// removed leave: those that came and went in the same frame count too.
class CellWatch : public engine::Behaviour {
public:
    std::string fault;  // the first broken rule

    void late_update() override {
        const MiniPuzzle* puzzle = world().find_first<MiniPuzzle>(true);
        const Gamemanager* gm = Gamemanager::instance.get();
        if (!puzzle || !gm || gm->level_ended() || !fault.empty()) return;
        const auto& cells = puzzle->game_object().children();
        const auto removed = std::count_if(cells.begin(), cells.end(), [](const auto* c) { return c->destroyed(); });
        if (removed != 0 && removed != 2 && removed != 3)
            fault = std::to_string(removed) + " cells left the puzzle in one frame";
        const std::size_t waiting = puzzle->live_cells().size();
        unjudged_frames_ = waiting >= 3 && !puzzle->evaluating() ? unjudged_frames_ + 1 : 0;
        if (unjudged_frames_ > 1) fault = std::to_string(waiting) + " cells wait and none is judged";
    }

private:
    int unjudged_frames_ = 0;
};

// One play of one level, from a fresh game scene with no save.
class RandomPlay {
public:
    RandomPlay(int level, std::uint32_t seed) : world_(seed), random_(seed), content_(shared().content) {
        world_.log().set_echo(false);
        content_.first_level = level;
        services_.install(world_);
        register_scenes(world_, content_);
        world_.set_screen_size(540, 960);
        world_.input().set_screen_height(960);
        world_.load_scene_now(game_scene);
        watch_ = &world_.create("Cell Watch").add<CellWatch>();
        tick();
    }
    ~RandomPlay() { world_.shutdown(); }
    RandomPlay(const RandomPlay&) = delete;
    RandomPlay& operator=(const RandomPlay&) = delete;

    // Plays until the level has ended and its panel is up; what went wrong
    // otherwise, "" when nothing did.
    std::string play() {
        while (played_ < longest_play) {
            if (const CellWatch* watch = watch_.get(); watch && !watch->fault.empty()) return watch->fault;
            if (Gamemanager* gm = Gamemanager::instance.get(); gm && gm->level_ended()) return ending();
            if (since_last_target_ > longest_ending)
                return "no target left for " + seconds(longest_ending) + " and the level neither won nor lost";
            act();
        }
        return "not ended after " + seconds(longest_play) + " of play";
    }

    // What the play did, for a failure's message.
    std::string story() const {
        std::string out;
        for (const std::string& step : steps_) out += step + " ";
        return out;
    }
    std::string state() const {
        std::ostringstream out;
        const MiniPuzzle* puzzle = world_.find_first<MiniPuzzle>(true);
        out << "targets left " << targets_left() << ", cells";
        if (puzzle)
            for (const engine::GameObject* cell : puzzle->live_cells()) out << ' ' << cell->tag();
        if (puzzle) out << ", judging " << puzzle->evaluating();
        out << ", game time " << world_.time().time();
        return out.str();
    }

private:
    void act() {
        std::uniform_int_distribution<int> kind(0, 99);
        const int k = kind(random_);
        if (k < 55) {
            const int lane = std::uniform_int_distribution<int>(1, 7)(random_);
            note("L" + std::to_string(lane));
            tap_world(lane_point(lane), 0);
        } else if (k < 60) {
            // Two fingers in one frame, on two lanes.
            const int a = std::uniform_int_distribution<int>(1, 7)(random_);
            const int b = std::uniform_int_distribution<int>(1, 7)(random_);
            note("L" + std::to_string(a) + "+" + std::to_string(b));
            tap_world(lane_point(a), 0);
            tap_world(lane_point(b), 1);
        } else if (k < 70) {
            note("S");
            if (engine::GameObject* next = world_.find_by_name("Next Bottle Switch"))
                tap_world(next->world_position().xy(), 0);
        } else if (k < 73) {
            const int frames = std::uniform_int_distribution<int>(1, 90)(random_);
            note("P" + std::to_string(frames));
            tap_ui("Pause Button");
            run(frames);
            tap_ui("Resume Button");
        }
        // Then a wait: none at all (the next tap lands in the next frame),
        // a few frames, or a long look.
        const int w = kind(random_);
        const int frames = w < 25   ? 0
                           : w < 90 ? std::uniform_int_distribution<int>(1, 20)(random_)
                                    : std::uniform_int_distribution<int>(20, 120)(random_);
        if (frames) note("w" + std::to_string(frames));
        run(frames + 1);
    }

    std::string ending() {
        for (int i = 0; i < static_cast<int>(longest_ending / frame) && !panel_up(); ++i) tick();
        if (!panel_up()) return "the level ended and no panel came";
        const std::size_t ends = services_.analytics.count("level_complete") + services_.analytics.count("game_over");
        if (ends != 1) return "the level ended with " + std::to_string(ends) + " end events";
        return "";
    }
    bool panel_up() const {
        for (const char* name : {"LevelCompletePanel", "GameOverPanel"})
            if (const engine::GameObject* panel = world_.find_by_name(name, true);
                panel && panel->active_in_hierarchy())
                return true;
        return false;
    }

    int targets_left() const {
        int n = 0;
        for (const Balls* target : world_.find_all<Balls>()) n += target->game_object().active_in_hierarchy() ? 1 : 0;
        return n;
    }
    engine::Vec2 lane_point(int lane) const {
        const engine::GameObject* o = world_.find_by_name("Lane" + std::to_string(lane), true);
        return {o ? o->world_position().x : 0, -1.8f};
    }
    const engine::Camera& camera() const { return *dynamic_cast<const engine::Camera*>(world_.main_camera()); }
    void tap_world(engine::Vec2 at, int finger) { tap_screen(camera().world_to_screen(at), finger); }
    void tap_ui(const char* name) {
        const engine::GameObject* element = world_.find_by_name(name, true);
        if (!element) return;
        const engine::IntRect r = engine::ui_rect_of(*element);
        tap_screen(camera().art_to_screen({static_cast<float>(r.x) + static_cast<float>(r.width) / 2,
                                           static_cast<float>(r.y) + static_cast<float>(r.height) / 2}),
                   0);
        run(1);
    }
    // Down and up before the next frame, which sees the whole tap.
    void tap_screen(engine::Vec2 at, int finger) {
        world_.input().press(finger, at);
        world_.input().release(finger, at);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) tick();
    }
    void tick() {
        world_.tick(frame);
        if (world_.time().time_scale() > 0) played_ += frame;
        since_last_target_ = targets_left() ? 0 : since_last_target_ + frame;
    }
    void note(std::string step) {
        steps_.push_back(std::move(step));
        if (steps_.size() > 60) steps_.erase(steps_.begin());
    }
    static std::string seconds(double s) { return std::to_string(static_cast<int>(s)) + " s"; }

    engine::World world_;
    std::mt19937 random_;
    RecordingServices services_{world_.log()};
    GameContent content_;
    double played_ = 0;  // game time in play, pauses not counted
    double since_last_target_ = 0;
    std::vector<std::string> steps_;  // the last steps, oldest first
    engine::Ref<CellWatch> watch_;
};

int plays_a_level() {
    const char* given = std::getenv("BL_RANDOM_PLAYS");
    return given ? std::max(1, std::atoi(given)) : default_plays;
}

std::uint32_t seed_of(int level, int play) {
    return static_cast<std::uint32_t>(level) * 7919u + static_cast<std::uint32_t>(play) * 104729u + 1u;
}

void check_play(int level, std::uint32_t seed) {
    RandomPlay run(level, seed);
    const std::string fault = run.play();
    EXPECT_EQ(fault, "") << "level " << level + 1 << ", seed " << seed << " (BL_RANDOM_PLAY_SEED=" << level << ':'
                         << seed << "): " << run.state() << "\n  last steps: " << run.story();
}

TEST(ShippedRandomPlay, EveryLevelEndsWonOrLostWhateverThePlayerDoes) {
    if (const char* one = std::getenv("BL_RANDOM_PLAY_SEED")) {
        int level = 0;
        unsigned long seed = 0;
        char colon = 0;
        std::istringstream(one) >> level >> colon >> seed;
        check_play(level, static_cast<std::uint32_t>(seed));
        return;
    }
    const int levels = static_cast<int>(shared().content.levels.size());
    ASSERT_GT(levels, 0);
    const int plays = plays_a_level();
    for (int level = 0; level < levels; ++level)
        for (int play = 0; play < plays; ++play) check_play(level, seed_of(level, play));
}

}  // namespace
}  // namespace game::test
