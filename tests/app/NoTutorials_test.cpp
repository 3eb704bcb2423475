/*
 * Plays level 1 headless for 90 frames through the real command line parser and counts the
 * tutorial's log line, with and without the option.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// Level 1 on a fresh save teaches the throw, unless the run says no.
std::size_t tutorials_shown(const std::vector<std::string>& extra) {
    const test_support::TempFolder dir("no-tutorials");
    std::vector<std::string> args{"--headless", "--frames", "90", "--level", "1", "--data-dir", dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    auto options = parse_command_line(args, error);
    EXPECT_TRUE(options) << error;
    // EXPECT_TRUE records a failure but carries on, so this return keeps the empty optional from
    // being dereferenced below.
    if (!options) return 0;
    GameHost host(*options);
    host.world().log().set_echo(false);
    EXPECT_TRUE(host.start(BL_GAME_EXECUTABLE));
    host.run();
    // The text must match the logged line exactly, including the missing space.
    return host.world().log().count("Tutorials are hereLevel 1");
}

TEST(NoTutorials, TheOptionSkipsEveryTutorialPanel) {
    EXPECT_EQ(tutorials_shown({}), 1u);
    EXPECT_EQ(tutorials_shown({"--no-tutorials"}), 0u);
}

}  // namespace
}  // namespace app
