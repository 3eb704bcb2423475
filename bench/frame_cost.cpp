// frame_cost [DATA_DIR]: what one of the game's frames costs in a window,
// measured the way the browser test measures the page (tests/web/play.mjs):
// the whole frame function, drawing and presenting included, at 60 frames a
// second: 120 frames of the menu, then level 1 won by three taps. Run it
// under a display (xvfb-run); prints the median and the 95th percentile.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/GameHost.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Frame times (ms) of a windowed run of `options` for `frames` frames (or
// until its script ends), paced to 60 a second as a browser's are.
std::vector<double> frame_times(app::Options options, long long frames) {
    options.frames = frames;
    app::GameHost host(options);
    host.world().log().set_echo(false);
    std::vector<double> times;
    if (!host.start(fs::path(BL_STAGED_ASSETS) / "bottle-lanes")) return times;  // --assets decides
    const auto period = std::chrono::microseconds(16667);
    auto next = Clock::now();
    for (;;) {
        const auto begin = Clock::now();
        const bool more = host.iterate();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        if (!more) break;
        next += period;
        std::this_thread::sleep_until(next);
    }
    if (!options.script.empty() && !host.world().log().contains("first time unlocked level"))
        std::printf("note: the scripted run did not win its level\n");
    return times;
}

void report(const char* what, std::vector<double> times) {
    if (times.empty()) {
        std::printf("%s: the game did not start\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    auto pick = [&](double q) { return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))]; };
    std::printf("frame cost, %s: median %.3f ms, 95th %.3f ms over %zu frames\n", what, pick(0.5), pick(0.95),
                times.size());
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path data = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "bottle-lanes-frame-cost";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data, ec);
    app::Options options;
    options.data_dir = data.string();
    options.assets_dir = BL_STAGED_ASSETS;
    options.size_given = true;  // 540x960, the browser test's canvas

    options.scene = 1;
    report("menu", frame_times(options, 120));

    // The browser test's taps: no to the play-stats question a window asks
    // first, then three throws 0.4 s apart.
    const fs::path script = data / "taps.script";
    std::ofstream(script) << "wait 30\ntap button No\nwait 30\ntap lane 4\nwait 24\ntap lane 4\nwait 24\n"
                             "tap lane 4\nwait 120\n";
    options.scene = 0;
    options.level = 1;
    options.no_tutorials = true;
    options.script = script.string();
    report("level 1 play", frame_times(options, -1));
    return 0;
}
