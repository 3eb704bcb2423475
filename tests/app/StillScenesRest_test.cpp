#include <cstdio>
#include <functional>

#include "platform/services/PlayerConsent.h"
#include "platform/ui/ButtonsOnScreen.h"
#include "scenes/FocusRule.h"
#include "scenes/SceneList.h"
#include "tests/app/WindowedGameHost.h"

namespace app {
namespace {

// A level that stands still: the player answered the consent question and
// does nothing more. The breathing character and the drifting stars still
// change the picture now and then; the loop rests between those changes
// and shows each of them.
class StillScenes : public WindowedGameHost {
protected:
    void start_level(bool tutorials) {
        Options o;
        o.level = 1;
        o.no_tutorials = !tutorials;
        start(o);
        run_for(0.3);
        const auto buttons = engine::buttons_on_screen(host_->world());
        if (const engine::ButtonOnScreen* no = engine::find_button(buttons, "No")) no->button->click();
        run_for(2.0);  // the title card, the consent panel going, the field settling
        ASSERT_EQ(host_->world().active_scene(), game::game_scene);
    }
};

TEST_F(StillScenes, StillPausedAndTutorialLevelsRestAndStillShowTheirSlowChanges) {
    const OnlyOurInput only_ours;
    struct Case {
        const char* name;
        bool tutorials;
        std::function<void(GameHost&)> then;
        int least_shown;  // pictures the slow changes bring in the measured seconds
    };
    const Case cases[] = {
        {"still level", false, [](GameHost&) {}, 2},
        {"paused level", false, [](GameHost& h) { game::focus_changed(h.world(), false); }, 0},
        {"tutorial up", true, [](GameHost&) {}, 0},
    };
    constexpr double seconds = 3.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_level(c.tutorials);
        c.then(*host_);
        run_for(1.0);  // settled
        const long long shown = window().presented_frames();
        const int passes = run_for(seconds);
        const long long shown_now = window().presented_frames() - shown;
        std::printf("%s: %d passes, %lld frames shown in %.0f s\n", c.name, passes, shown_now, seconds);
        // A loop paced to the screen makes 50 to 60 passes a second; one
        // that wakes for every slow change and otherwise at most
        // longest_wait apart makes about seven, and every event of other
        // tests' windows on the same X server adds one.
        EXPECT_LT(passes, 20 * seconds) << "the loop rests between changes";
        EXPECT_GE(shown_now, c.least_shown) << "the slow changes are still shown";
    }
}

}  // namespace
}  // namespace app
