#include "app/GameHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/gfx/PngFile.h"
#include "platform/storage/AtomicFile.h"
#include "scenes/SceneList.h"

namespace app {
namespace {

std::filesystem::path temp_folder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("bl-host-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

Options headless_options(const std::filesystem::path& dir, long long frames) {
    Options o;
    o.headless = true;
    o.frames = frames;
    o.data_dir = dir.string();
    o.screenshot = (dir / "shot.png").string();
    return o;
}

std::size_t distinct_colours(const engine::Image& image) {
    std::set<engine::Pixel> seen(image.pixels(), image.pixels() + image.width() * image.height());
    return seen.size();
}

TEST(GameHost, HeadlessRunsRepeatByteForByteAndMoveFromTitleToMenu) {
    auto dir = temp_folder("repeat");
    std::vector<std::uint8_t> first, second;
    for (auto* bytes : {&first, &second}) {
        GameHost host(headless_options(dir, 120));
        host.world().log().set_echo(false);
        ASSERT_TRUE(host.start(BL_SOURCE_DIR "/app/bottle-lanes"));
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
    std::filesystem::remove_all(dir);
}

TEST(GameHost, PlayButtonOfTheMenuOpensTheGameField) {
    auto dir = temp_folder("play");
    GameHost host(headless_options(dir, 0));
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_SOURCE_DIR "/app/bottle-lanes"));
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) host.frame(1.0 / 60.0);
    };
    run(100);
    ASSERT_EQ(host.world().active_scene(), game::menu_scene);
    // The button's middle: art (54, 132) at scale 5 below a 30-pixel bar.
    host.world().input().press(0, {270, 270});
    run(1);
    host.world().input().release(0, {270, 270});
    run(2);
    EXPECT_EQ(host.world().active_scene(), game::menu_scene) << "the screen fades to black first";
    run(30);
    EXPECT_EQ(host.world().active_scene(), game::game_scene);
    EXPECT_EQ(host.world().find_all<engine::Behaviour>().empty(), false);
    int lanes = 0;
    for (int i = 1; i <= 7; ++i)
        if (auto* lane = host.world().find_by_name("Lane" + std::to_string(i), true); lane && lane->compare_tag("lane"))
            ++lanes;
    EXPECT_EQ(lanes, 7);
    std::filesystem::remove_all(dir);
}

TEST(GameHost, RealWindowShowsAFrameThatIsNotBlank) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the test command runs under xvfb-run)";
    auto dir = temp_folder("window");
    Options o = headless_options(dir, 30);
    o.headless = false;
    GameHost host(o);
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_SOURCE_DIR "/app/bottle-lanes"));
    ASSERT_FALSE(host.headless()) << "no window could be opened";
    EXPECT_EQ(host.run(), 0);
    std::string error;
    engine::Image shot = engine::load_png(dir / "shot.png", error);
    ASSERT_FALSE(shot.empty()) << error;
    EXPECT_GE(distinct_colours(shot), 3u);  // not one flat colour
    std::filesystem::remove_all(dir);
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

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                                                     {"--frames", "-1"},
                                                                                     {"--frames", "ten"},
                                                                                     {"--seed", "99999999999"},
                                                                                     {"--size", "100"},
                                                                                     {"--size", "0x10"},
                                                                                     {"--wat"}}) {
        error.clear();
        EXPECT_FALSE(parse_command_line(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
// The tunes as a player hears them: the menu's, then a level's own track.
TEST(GameHost, TheMenuPlaysItsTuneAndALevelItsTrack) {
    auto dir = temp_folder("music");
    Options at_menu = headless_options(dir, 0);
    at_menu.scene = game::menu_scene;
    GameHost host(at_menu);
    host.world().log().set_echo(false);
    ASSERT_TRUE(host.start(BL_SOURCE_DIR "/app/bottle-lanes"));
    auto playing = [&] {
        const auto clip = host.world().services().audio->current_music();
        return clip ? clip->name : std::string();
    };
    host.frame(1.0 / 60.0);
    EXPECT_EQ(playing(), "MenuMusic");

    Options at_level = headless_options(dir, 0);
    at_level.level = 1;  // an Easy level, track 0
    GameHost level(at_level);
    level.world().log().set_echo(false);
    ASSERT_TRUE(level.start(BL_SOURCE_DIR "/app/bottle-lanes"));
    for (int i = 0; i < 5; ++i) level.frame(1.0 / 60.0);
    const auto clip = level.world().services().audio->current_music();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "easy_1");
    std::filesystem::remove_all(dir);
}

}  // namespace app
