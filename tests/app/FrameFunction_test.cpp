#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "platform/storage/AtomicFile.h"
#include "tests/app/WindowedGameHost.h"

namespace app {
namespace {

// A platform that owns the loop (a browser's animation frames) calls the
// frame function itself; the run is the same as the desktop loop's.
TEST(FrameFunction, ALoopOfIteratesPlaysTheSameRunAsTheDesktopLoop) {
    const test_support::TempFolder dir("iterate");
    std::vector<std::uint8_t> shots[2];
    for (int way = 0; way < 2; ++way) {
        Options o;
        o.headless = true;
        o.frames = 90;
        o.level = 1;
        o.data_dir = (dir / ("data" + std::to_string(way))).string();
        o.screenshot = (dir / "shot.png").string();
        GameHost host(o);
        host.world().log().set_echo(false);
        ASSERT_TRUE(host.start(BL_GAME_EXECUTABLE));
        int frames = 0;
        if (way == 0) {
            EXPECT_EQ(host.run(), 0);
        } else {
            while (host.iterate()) ++frames;
            EXPECT_EQ(frames, 90);
            EXPECT_EQ(host.finish(), 0);
        }
        std::string error;
        ASSERT_TRUE(engine::read_whole_file(dir / "shot.png", shots[way], error)) << error;
    }
    EXPECT_EQ(shots[0], shots[1]);
}

}  // namespace
}  // namespace app
