// resume_time: how long the game takes to pick up a level from the journal
// of three minutes of play, against its own start-up, and how many bytes a
// minute of play adds to the journal. Headless, in one process: plays level
// 1 for three minutes (a tap every 0.75 s that throws nothing, so the level
// stays in play, and a throw every 9 s), then times starts with and without
// the journal. Prints the medians of 15 starts each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/GameHost.h"
#include "app/ResumeJournal.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int minutes = 3;

app::Options level_one(const fs::path& data) {
    app::Options o;
    o.headless = true;
    o.level = 1;
    o.scene = 2;
    o.no_tutorials = true;
    o.data_dir = data.string();
    o.assets_dir = BL_STAGED_ASSETS;
    return o;
}

// Milliseconds a start of the game takes in `data`.
double start_ms(const fs::path& data) {
    app::Options o = level_one(data);
    o.frames = 0;
    const auto begin = Clock::now();
    app::GameHost host(o);
    host.world().log().set_echo(false);
    if (!host.start(fs::path(BL_STAGED_ASSETS) / "bottle-lanes")) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / "bottle-lanes-resume-time";
    std::error_code ec;
    fs::remove_all(root, ec);
    const fs::path played = root / "played", fresh = root / "fresh", resumed = root / "resumed";
    for (const fs::path& d : {played, fresh, resumed}) fs::create_directories(d);

    {
        std::ofstream script(played / "play.script");
        for (int i = 0; i < minutes * 80; ++i) script << "wait 45\n" << (i % 12 == 11 ? "tap lane 1\n" : "tap 10 10\n");
        app::Options o = level_one(played);
        o.script = (played / "play.script").string();
        o.frames = minutes * 60 * 60;
        app::GameHost host(o);
        host.world().log().set_echo(false);
        if (!host.start(fs::path(BL_STAGED_ASSETS) / "bottle-lanes")) return 1;
        host.run();
    }
    const fs::path journal = played / app::ResumeJournal::file_name;
    if (!fs::exists(journal)) {
        std::printf("the level did not stay in play for %d minutes\n", minutes);
        return 1;
    }
    const auto bytes = fs::file_size(journal);

    std::vector<double> starts, resumes;
    for (int i = 0; i < 15; ++i) {
        fs::remove_all(fresh, ec);
        fs::create_directories(fresh);
        starts.push_back(start_ms(fresh));
        fs::remove_all(resumed, ec);
        fs::create_directories(resumed);
        fs::copy_file(journal, resumed / app::ResumeJournal::file_name);
        resumes.push_back(start_ms(resumed));
    }
    const double start = median(starts), resume = median(resumes);
    std::printf("journal of %d minutes of play: %ju bytes, %.0f bytes a minute\n", minutes,
                static_cast<std::uintmax_t>(bytes), static_cast<double>(bytes) / minutes);
    std::printf("start-up %.1f ms, start-up with the resume %.1f ms: the resume %.1f ms, %.2f times the start-up\n",
                start, resume, resume - start, (resume - start) / start);
    fs::remove_all(root, ec);
    return 0;
}
