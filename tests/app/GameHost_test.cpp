#include "app/GameHost.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/display/HeadlessDisplay.h"
#include "platform/display/WindowDisplay.h"
#include "platform/gfx/PngFile.h"
#include "platform/render/Camera.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/ButtonsOnScreen.h"
#include "scenes/SceneList.h"
#include "scenes/menu/MenuRest.h"
#include "tests/app/WindowedGameHost.h"

namespace app {
namespace {

// Saved data and the screenshot share the test's folder. Tests that call frame() themselves pass 0
// for the frames, since that count matters to run() alone.
Options headless_options(const std::filesystem::path& dir, long long frames) {
    Options o;
    o.headless = true;
    o.frames = frames;
    o.data_dir = dir.string();
    o.screenshot = (dir / "shot.png").string();
    return o;
}

// Counts different pixel values, a cheap way to tell a drawn picture from a blank one without a
// reference image.
std::size_t distinct_colours(const engine::Image& image) {
    std::set<engine::Pixel> seen(image.pixels(), image.pixels() + image.width() * image.height());
    return seen.size();
}

TEST(GameHost, HeadlessRunsRepeatByteForByteAndMoveFromTitleToMenu) {
    // Both runs share this folder, so nothing the first one saves may alter the picture of the
    // second.
    const test_support::TempFolder dir("repeat");
    std::vector<std::uint8_t> first, second;
    for (auto* bytes : {&first, &second}) {
        GameHost host(headless_options(dir, 120));
        host.world().log().set_echo(false);
        ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
        EXPECT_EQ(host.run(), 0);
        EXPECT_EQ(host.world().active_scene(), game::menu_scene);
        std::string error;
        ASSERT_TRUE(engine::read_whole_file(dir / "shot.png", *bytes, error)) << error;
    }
    EXPECT_EQ(first, second);
    std::string error;
    engine::Image shot = engine::load_png(dir / "shot.png", error);
    ASSERT_EQ(shot.width(), 540);
    EXPECT_GE(distinct_colours(shot), 3u);  // not one flat colour
}

// A game killed while it wrote its settings (or any other file) leaves a
// temporary file; the next start removes what no running game owns.
TEST(GameHost, AStartRemovesTheFilesAKilledRunLeftHalfWritten) {
    const test_support::TempFolder dir("leftovers");
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    // Process 1 always runs.
    const std::string gone = ".tmp" + std::to_string(dead), live = ".tmp1";
    for (const std::string& name :
         {"settings.json" + gone, "settings.json.damaged" + gone, "analytics.log" + gone, "settings.json" + live})
        std::ofstream(dir / name) << "partial";
    GameHost host(headless_options(dir, 1));
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
    EXPECT_FALSE(std::filesystem::exists(dir / ("settings.json" + gone)));
    EXPECT_FALSE(std::filesystem::exists(dir / ("settings.json.damaged" + gone)));
    EXPECT_FALSE(std::filesystem::exists(dir / ("analytics.log" + gone)));
    EXPECT_TRUE(std::filesystem::exists(dir / ("settings.json" + live))) << "a running game's own";
    EXPECT_TRUE(
        host.world().log().contains("Removed 3 unfinished file(s) of an earlier run from " + dir.path().string()));
}

TEST(GameHost, PlayButtonOfTheMenuOpensTheGameField) {
    const test_support::TempFolder dir("play");
    GameHost host(headless_options(dir, 0));
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
    // The fixed step makes 100 frames about 1.67 seconds of game time, however fast the machine
    // is.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) host.frame(1.0 / 60.0);
    };
    run(100);
    ASSERT_EQ(host.world().active_scene(), game::menu_scene);
    // The button's middle: art (54, 132) at scale 5 below a 30-pixel bar.
    host.world().input().press(0, {270, 270});
    run(1);
    // The press has had a frame of its own by now; a release in the same frame would leave no
    // frame in which the button is held.
    host.world().input().release(0, {270, 270});
    run(2);
    EXPECT_EQ(host.world().active_scene(), game::menu_scene) << "the screen fades to black first";
    // The scene changes somewhere between 2 and 32 frames after the release, so the fade must end
    // in about half a second.
    run(30);
    EXPECT_EQ(host.world().active_scene(), game::game_scene);
    EXPECT_EQ(host.world().find_all<engine::Behaviour>().empty(), false);
    int lanes = 0;
    // The tag is checked as well as the name, so an object that is merely called Lane3 does not
    // count as a lane.
    for (int i = 1; i <= 7; ++i)
        if (auto* lane = host.world().find_by_name("Lane" + std::to_string(i), true); lane && lane->compare_tag("lane"))
            ++lanes;
    EXPECT_EQ(lanes, 7);
}

TEST(GameHost, RealWindowShowsAFrameThatIsNotBlank) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    const test_support::TempFolder dir("window");
    Options o = headless_options(dir, 30);
    o.headless = false;
    GameHost host(o);
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
    // A headless host could write a good shot too, so without this check the test could pass with
    // no window open.
    ASSERT_FALSE(host.headless()) << "no window could be opened";
    EXPECT_EQ(host.run(), 0);
    std::string error;
    engine::Image shot = engine::load_png(dir / "shot.png", error);
    ASSERT_FALSE(shot.empty()) << error;
    EXPECT_GE(distinct_colours(shot), 3u);  // not one flat colour
}

// A run asked for in a window, with no display to open one on, says why and does
// not start (before, it ran headless and invisible for ever).
TEST(GameHost, AWindowRunWithNoDisplaySaysWhyAndDoesNotStart) {
    const test_support::TempFolder dir("no-display");
    const std::string x_display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    Options o = headless_options(dir, 30);
    o.headless = false;
    GameHost host(o);
    host.world().log().set_echo(false);
    EXPECT_FALSE(host.start(BL_GAME_EXECUTABLE));
    EXPECT_EQ(host.world().log().count_prefix(engine::LogLevel::Error, "No window ("), 1u);
    if (!x_display.empty()) ::setenv("DISPLAY", x_display.c_str(), 1);
}

// A window run takes its seed from the clock, so two starts differ; a seed
// given on the command line (and every headless run) repeats.
TEST(GameHost, AWindowRunIsSeededFromTheClockAndAGivenSeedRepeats) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    const test_support::TempFolder dir("seeds");
    auto seed_taken = [&](std::optional<std::uint32_t> seed, bool headless) {
        Options o = headless_options(dir, 0);
        o.headless = headless;
        o.seed = seed;
        GameHost host(o);
        host.world().log().set_echo(false);
        EXPECT_TRUE(host.start(BL_GAME_EXECUTABLE));
        EXPECT_EQ(host.headless(), headless);
        EXPECT_EQ(host.world().log().count("Random seed from the clock: " + std::to_string(host.seed())),
                  headless || seed ? 0u : 1u);
        return host.seed();
    };
    EXPECT_EQ(seed_taken(std::nullopt, true), 1u);
    EXPECT_EQ(seed_taken(7u, true), 7u);
    EXPECT_EQ(seed_taken(7u, false), 7u);
    EXPECT_NE(seed_taken(std::nullopt, false), seed_taken(std::nullopt, false))
        << "two window starts a moment apart took the same seed";
}

TEST(GameHost, AHeadlessRunStepsExactlyTheFramesAskedFor) {
    const test_support::TempFolder dir("frames");
    // Zero is in the list because a run of no frames must end at once instead of going on without
    // limit.
    for (const long long frames : {0LL, 1LL, 2LL, 95LL}) {
        Options o = headless_options(dir, frames);
        o.screenshot.clear();
        GameHost host(o);
        host.world().log().set_echo(false);
        ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
        EXPECT_EQ(host.run(), 0);
        EXPECT_EQ(host.world().time().frame_count(), static_cast<std::uint64_t>(frames));
        // For 95 frames this is 95 / 60, about 1.583 seconds. EXPECT_DOUBLE_EQ forgives just a few
        // units in the last place, so the clock may not drift as frames add up.
        EXPECT_DOUBLE_EQ(host.world().time().unscaled_time(), static_cast<double>(frames) / 60.0);
        // The cast to a reference throws when the display is of another kind, which fails the test
        // instead of reading a wrong object.
        EXPECT_EQ(dynamic_cast<engine::HeadlessDisplay&>(host.display()).presented_frames(), frames);
    }
}

TEST_F(WindowedGameHost, AStillMenuShowsNoFramesAndWaitsUntilATap) {
    // The pointer's moves over other tests' windows would move the menu's
    // focus, and a moving focus is a change to show.
    const OnlyOurInput only_ours;
    start(Options{});
    // The title card, the menu, and its little show until it comes to rest
    // with no one there.
    run_for(game::MenuRest{}.rest_after_seconds + 1.0);
    ASSERT_EQ(host_->world().active_scene(), game::menu_scene);
    const long long shown = window().presented_frames();
    const int passes = run_for(1.0);
    // Other tests' windows opening over this one may make it show its frame again, no more.
    EXPECT_LE(window().presented_frames() - shown, 5) << "a still menu is not shown again";
    // It wakes a few times a second, and for every event (other windows on the same X
    // server send some); a loop that does not wait runs 60.
    EXPECT_LT(passes, 45) << "the loop waited for events instead of running 60 frames a second";

    press_mouse_on("Play");
    const long long before_tap = window().presented_frames();
    for (int i = 0; i < 5; ++i) host_->step();
    EXPECT_GT(window().presented_frames(), before_tap) << "the pressed button is shown at once";
}

// A script's few taps done, the run goes on (its --frames are not spent)
// and rests as an unscripted one: what the start-up benchmark measures
// after it has closed the panels.
TEST_F(WindowedGameHost, AScriptedRunRestsOnceItsScriptHasPlayedOut) {
    const OnlyOurInput only_ours;
    const std::filesystem::path taps = std::filesystem::path(dir_->string()) / "taps.txt";
    std::ofstream(taps) << "wait 5\n";
    Options o;
    o.script = taps.string();
    o.frames = 1000000;
    start(o);
    run_for(game::MenuRest{}.rest_after_seconds + 1.0);
    ASSERT_EQ(host_->world().active_scene(), game::menu_scene);
    EXPECT_LT(run_for(1.0), 45) << "a played-out script kept the loop running 60 frames a second";
}

TEST_F(WindowedGameHost, AHiddenWindowDrawsNothingAndShowsItsFrameWhenBack) {
    start(Options{});
    run_for(0.3);
    // The X server answers when it can: a loaded machine takes longer.
    SDL_HideWindow(window().sdl_window());
    run_while([&] { return window().visible(); }, 10.0);
    ASSERT_FALSE(window().visible());
    const long long shown = window().presented_frames();
    press_mouse_on("Play");  // the menu would change if it were drawn
    run_for(0.3);
    EXPECT_EQ(window().presented_frames(), shown);

    SDL_ShowWindow(window().sdl_window());
    run_while([&] { return !window().visible(); }, 10.0);
    host_->step();
    EXPECT_GT(window().presented_frames(), shown);
}

TEST_F(WindowedGameHost, SizeSetsTheFirstWindowSize) {
    Options o;
    o.width = 300;
    o.height = 500;
    // Marks width and height as chosen; without it the window is fitted to the desktop.
    o.size_given = true;
    start(o);
    EXPECT_EQ(window().width(), 300);
    EXPECT_EQ(window().height(), 500);
}

TEST(CommandLine, ReadsEveryOptionAndRefusesMistakes) {
    std::string error;
    auto o = parse_command_line({"--headless", "--frames", "300", "--screenshot", "a.png", "--data-dir", "d", "--seed",
                                 "7", "--size", "1080x1920"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 300);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->data_dir, "d");
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_TRUE(o->size_given);
    EXPECT_FALSE(parse_command_line({}, error)->size_given) << "no --size: the window fits the desktop";

    // A value is missing, negative, not a number, or too big: 99999999999 does not fit in 32 bits.
    // The size "100" has no height, and "0x10" is a width of 0 by a height of 10, not a
    // hexadecimal number.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                                     {"--frames", "-1"},
                                                                                     {"--frames", "ten"},
                                                                                     {"--seed", "99999999999"},
                                                                                     {"--size", "100"},
                                                                                     {"--size", "0x10"},
                                                                                     {"--wat"}}) {
        // Cleared each time, or the message of the previous mistake would satisfy the check below.
        error.clear();
        EXPECT_FALSE(parse_command_line(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
// The tunes as a player hears them: the menu's, then a level's own track.
TEST(GameHost, TheMenuPlaysItsTuneAndALevelItsTrack) {
    const test_support::TempFolder dir("music");
    Options at_menu = headless_options(dir, 0);
    at_menu.scene = game::menu_scene;
    GameHost host(at_menu);
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
    auto playing = [&] {
        const auto clip = host.world().services().audio->current_music();
        // With no music playing this gives an empty name, so the comparison fails cleanly instead
        // of following a null clip.
        return clip ? clip->name : std::string();
    };
    host.frame(1.0 / 60.0);
    EXPECT_EQ(playing(), "MenuMusic");

    Options at_level = headless_options(dir, 0);
    at_level.level = 1;  // an Easy level, track 0
    GameHost level(at_level);
    level.world().log().set_echo(false);
    ASSERT_TRUE(level.start(BL_GAME_EXECUTABLE));
    // A few frames let the level's scene come up and start its track before the music is read.
    for (int i = 0; i < 5; ++i) level.frame(1.0 / 60.0);
    const auto clip = level.world().services().audio->current_music();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "easy_1");
}

}  // namespace app
