// The frame in which level 1 is completed for the first time: the panel,
// the stars, the coins and the save written to a data folder on disk (the
// build folder's disk; BL_BENCH_DATA names another folder). Each run is a
// fresh game with no save; only that one frame is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "play/Gamemanager.h"
#include "progress/Savemanager.h"

namespace {

namespace fs = std::filesystem;

// Level 1 is won by three reds thrown up the middle lane.
constexpr const char* winning_taps = "wait 20\ntap lane 4\nwait 20\ntap lane 4\nwait 20\ntap lane 4\n";
constexpr const char* completion_line = "first time unlocked level";
constexpr const char* tutorial_line = "Tutorials are here";
constexpr int longest_run = 600;

fs::path data_root() {
    if (const char* env = std::getenv("BL_BENCH_DATA"); env && *env) return env;
    return fs::current_path() / "first-completion-data";
}

// One first completion: that frame's seconds, or why there was none.
struct Completion {
    double seconds = 0;
    std::string failure;  // empty when level 1 was won
};

// Why the frame that logged the completion did not end level 1 won, with
// no tutorial on the way; empty when it did.
std::string check_won(engine::World& world) {
    if (world.log().count_prefix(engine::LogLevel::Info, tutorial_line) > 0) return "a tutorial panel was shown";
    const game::Gamemanager* gm = game::Gamemanager::instance.get();
    if (!gm) return "the game scene has no game manager";
    if (gm->GameOver) return "the level was lost";
    if (!gm->level_complete()) return "the level did not end";
    return {};
}

// One game from nothing up to the frame that completes level 1.
// `background` false writes the save in the frame itself, as before the
// writer thread.
Completion first_completion(const fs::path& data, const fs::path& assets, bool background) {
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    app::Options options;
    options.headless = true;
    options.data_dir = data.string();
    options.assets_dir = assets.string();
    options.level = 1;
    options.no_tutorials = true;  // level 1's tutorial panel would hold the throws
    app::GameHost host(options);
    host.world().log().set_echo(false);
    if (!host.start(assets / "bottle-lanes")) return {0, "the game did not start"};
    if (auto* saves = host.world().find_first<game::Savemanager>()) saves->write_in_background = background;
    app::InputScript script;
    std::string error;
    if (!script.parse(winning_taps, "first completion", error)) return {0, error};
    for (int frame = 0; frame < longest_run; ++frame) {
        script.before_frame(host.world(), [](const std::string&) {});
        const std::size_t seen = host.world().log().count(completion_line);
        const auto begin = std::chrono::steady_clock::now();
        host.frame(1.0 / 60.0);
        const auto end = std::chrono::steady_clock::now();
        if (host.world().log().count(completion_line) > seen)
            return {std::chrono::duration<double>(end - begin).count(), check_won(host.world())};
    }
    return {0, "level 1 was not completed in " + std::to_string(longest_run) + " frames"};
}

// Each iteration is one first completion; besides the mean, the counters
// give the median, the 90th percentile and the worst frame (a flush to a
// busy disk has a long tail).
void BM_FirstCompletionFrame(benchmark::State& state) {
    const fs::path data = data_root();
    const fs::path assets = BL_STAGED_ASSETS;
    std::vector<double> frames;
    for (auto _ : state) {
        const Completion run = first_completion(data, assets, state.range(0) != 0);
        if (!run.failure.empty()) {
            state.SkipWithError(run.failure.c_str());
            break;
        }
        frames.push_back(run.seconds);
        state.SetIterationTime(run.seconds);
    }
    std::sort(frames.begin(), frames.end());
    auto at = [&](double share) {
        return frames.empty() ? 0 : frames[std::size_t(share * (frames.size() - 1))] * 1000;
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["worst_ms"] = at(1.0);
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_FirstCompletionFrame)
    ->ArgName("background")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace
