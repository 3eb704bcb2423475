/*
 * Plays a line of throws in a headless level and builds the journal text of that run. The header
 * comes first, then the entries a hook takes from the world after each frame, then an end mark
 * carrying the last frame's number. The text is handed back only if the level stands won once the
 * moves are played.
 */
#include "tools/levelcheck/WinningJournal.h"

#include "app/InputJournal.h"
#include "app/Version.h"
#include "platform/storage/Clock.h"
#include "tools/levelcheck/LevelRun.h"

namespace levelcheck {

namespace {

constexpr int screen_width = 540, screen_height = 960;
constexpr int game_scene = 2;
constexpr int frames_after_the_win = 60;  // the win settles and its panel comes

app::JournalHeader first_start_of(const game::LevelSpec& level, int number) {
    app::JournalHeader h;
    h.version = app::game_version;
    h.seed = 1;  // a headless run's
    h.width = screen_width;
    h.height = screen_height;
    h.scene = game_scene;
    h.level = number;
    h.level_hash = app::level_file_hash(level.file);
    h.tutorials = false;
    h.asks_consent = false;
    h.clock_ticks = engine::FixedClock().now_ticks();
    h.clock_runs = false;
    return h;
}

}  // namespace

std::string winning_journal(const game::GameContent& base, const game::LevelSpec& level, int number, const Line& line,
                            const std::filesystem::path& data_folder, std::string& error) {
    LevelRun run(base, level, data_folder);
    if (!run.ready()) {
        error = "the level never opened for throwing";
        return {};
    }
    std::string text = app::header_text(first_start_of(level, number)) + "# its checker's winning line\n";
    std::uint64_t last = 0;
    // Set once the level is ready and before the first throw, so entries are gathered from the
    // line's own frames onward.
    run.after_frame = [&text, &last](engine::World& world) {
        for (const app::JournalEntry& e : app::entries_of_step(world, screen_height)) text += app::entry_text(e);
        last = world.time().frame_count();
    };
    // Moves left over once the level is no longer in play are dropped.
    for (int i = 0; i < line.length && run.standing() == Standing::InPlay; ++i) run.play(line[i].presses, line[i].lane);
    if (run.standing() != Standing::Won) {
        error = "its line does not win it";
        return {};
    }
    // The hook still runs here, so the end mark's frame number counts these 60 frames too.
    for (int i = 0; i < frames_after_the_win; ++i) run.frame();
    text += std::to_string(last) + " end\n";
    return text;
}

}  // namespace levelcheck
