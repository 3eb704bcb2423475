/*
 * Replays part of a recorded visit in a second engine::World beside the game's own. begin() parses
 * the journal, rebuilds the starting state in a temporary folder and runs unseen up to the
 * attempt; frame() then runs the visible steps, and draw_markers() paints over the finished
 * picture. Both stepping paths hand in the journal's input and advance the clock before a step,
 * and call step_taken() after it. The level controller and shooter flags are statics shared with
 * the game's world, so they are saved in begin() and put back by the destructor.
 */
#include "app/AttemptReplay.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "levels/SceneIndices.h"
#include "scenes/LevelState.h"
#include "scenes/SceneList.h"
#include "shooter/PlayerController.h"

namespace app {
namespace {

// A fresh folder holding the visit's files as it began.
std::filesystem::path folder_with(const std::vector<std::pair<std::string, std::string>>& files) {
    // mkdtemp() fills in the X's in place, so the name has to be a writable string. An empty path
    // means failure, which begin() reports.
    std::error_code ec;
    std::string folder = (std::filesystem::temp_directory_path(ec) / "bottle-lanes-watch-XXXXXX").string();
    if (ec || !mkdtemp(folder.data())) return {};
    // The names come from the journal's text and become paths, so one that is not a journal file
    // name is skipped.
    for (const auto& [name, bytes] : files)
        if (is_journal_file_name(name)) std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << bytes;
    return folder;
}

}  // namespace

AttemptReplay::~AttemptReplay() {
    // The statics are saved just after the world is made, so without a world there is nothing to
    // put back. The world goes first, as its shutdown may still use them.
    if (world_) {
        world_->shutdown();
        world_.reset();
        game::Gamemanager::instance = controller_;
        game::PlayerController::canshoot = could_shoot_;
        game::PlayerController::ShootBomb = shooting_bomb_;
    }
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

bool AttemptReplay::begin(const std::string& visit, Attempt attempt, std::uint64_t until,
                          const game::GameContent& content, int width, int height, std::string& error) {
    Journal journal;
    if (!parse_journal(visit, "the visit's journal", journal, error)) return false;
    const JournalHeader& h = journal.header;
    if (!h.has_world || h.scene != game::game_scene) {
        error = "the journal is not of a visit of the game";
        return false;
    }
    folder_ = folder_with(h.files);
    if (folder_.empty()) {
        error = "no folder for the visit's files in " + std::filesystem::temp_directory_path().string();
        return false;
    }
    attempt_ = attempt;
    // With a loss at step 1000 the watch ends at 1090 at the latest; an `until` of 1050 ends it
    // there.
    until_ = std::min(until, attempt.lost + hold_steps);
    content_ = content;
    // The journal counts levels from 1 and the content from 0, with -1 for no chosen level: 3
    // becomes 2, 0 becomes -1.
    content_.first_level = h.level > 0 ? h.level - 1 : -1;
    content_.show_tutorials = h.tutorials;
    content_.watch_attempt = [] {};  // the same panel, its Watch button doing nothing here

    world_ = std::make_unique<engine::World>(h.seed);
    engine::World& w = *world_;
    w.log().set_echo(false);
    settings_.emplace(engine::SettingsStore::open(folder_ / engine::SettingsStore::file_name, w.log()));
    clock_ = std::make_unique<PlaybackClock>(std::make_unique<engine::FixedClock>());
    clock_->play_from(h.clock_ticks, h.clock_runs);
    analytics_ = std::make_unique<engine::LocalAnalytics>(*clock_);
    consent_ = std::make_unique<engine::PlayerConsent>(&*settings_, h.asks_consent);
    engine::Services& services = w.services();
    services.data_folder = folder_;  // its saves go there, and with it
    services.settings = &*settings_;
    services.clock = clock_.get();
    services.analytics = analytics_.get();
    services.consent = consent_.get();

    // Saved before the scene is loaded, because the replay's scene works on the same statics.
    controller_ = game::Gamemanager::instance;
    could_shoot_ = game::PlayerController::canshoot;
    shooting_bomb_ = game::PlayerController::ShootBomb;
    game::register_scenes(w, content_);
    // Time and random state are restored before the scene loads, so that whatever the scene draws
    // or reads while it is built matches the visit.
    w.time().restore(h.time, h.unscaled_time, h.frames);
    w.time().set_time_scale(h.time_scale);
    w.random().restore(h.random);
    w.set_screen_size(width, height);
    w.input().set_screen_height(height);
    w.load_scene_now(game::game_scene);
    // `h` refers into `journal`, so the move has to come after its last use.
    journal_.emplace(std::move(journal));
    player_.emplace(*journal_);
    // Up to where the attempt begins, unseen.
    while (w.time().frame_count() + 1 < attempt_.began && !over()) {
        // For an attempt that began at step 300 the loop stops at a count of 299, which leaves
        // step 300 to the first shown frame.
        player_->before_step(w);
        clock_->advance_seconds(engine::Time::fixed_delta);
        w.tick(engine::Time::fixed_delta);
        step_taken();
    }
    return true;
}

bool AttemptReplay::over() const {
    return !world_ || world_->time().frame_count() >= until_ || world_->quit_requested();
}

void AttemptReplay::step_taken() {
    // Both stepping paths come through here after a step, so the hash is taken exactly at the
    // loss. It stays empty when the watch ends earlier.
    if (world_->time().frame_count() == attempt_.lost) state_at_loss_ = game::level_state_hash(*world_);
}

bool AttemptReplay::frame(double seconds, int width, int height) {
    if (over()) return false;
    engine::World& w = *world_;
    w.set_screen_size(width, height);
    w.input().set_screen_height(height);
    w.frame(
        seconds,
        [this, &w] {
            // One frame may cover several steps, so the end is checked before each of them and not
            // just once per frame.
            if (over()) return false;
            player_->before_step(w);
            clock_->advance_seconds(engine::Time::fixed_delta);
            return true;
        },
        [this] { step_taken(); });
    return !over();
}

// A ring where each tap went down, fading as it ages.
void AttemptReplay::draw_markers(engine::RenderTarget target) const {
    if (!journal_ || !world_ || !target.pixels) return;
    const std::uint64_t now = world_->time().frame_count();
    const JournalHeader& h = journal_->header;
    // A target 540 wide gives a radius of 15 and a thickness of 3; the minimums keep the ring
    // visible on tiny targets.
    const int radius = std::max(4, target.width / 36), thickness = std::max(2, radius / 4);
    for (const JournalEntry& e : journal_->entries) {
        // A tap at step 100 is drawn from step 100 to step 123.
        if (e.kind != JournalEntry::Kind::Down || e.step > now || e.step + marker_steps <= now) continue;
        // Taps are stored in the recorded screen's pixels, so x = 270 of 540 lands at 540 on a
        // target 1080 wide.
        const int cx = static_cast<int>(e.x * static_cast<float>(target.width) / static_cast<float>(h.width));
        const int cy = static_cast<int>(e.y * static_cast<float>(target.height) / static_cast<float>(h.height));
        // Fades from 255 at age 0 through 175 at age 12 to 102 at age 23; the age limit above
        // keeps the subtraction from wrapping.
        const auto shade = static_cast<std::uint32_t>(255 - 160 * (now - e.step) / marker_steps);
        const engine::Pixel colour = 0xFF000000u | shade << 16 | shade << 8 | 0x40u;
        for (int y = std::max(0, cy - radius); y <= std::min(target.height - 1, cy + radius); ++y)
            for (int x = std::max(0, cx - radius); x <= std::min(target.width - 1, cx + radius); ++x) {
                const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                const int inner = radius - thickness;
                // Compares squared distances to avoid a root: radius 15 and thickness 3 paint
                // those from 145 to 225.
                if (d2 <= radius * radius && d2 > inner * inner)
                    target.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.pitch) +
                                  static_cast<std::size_t>(x)] = colour;
            }
    }
}

}  // namespace app
