/*
 * Checks how long a clip's picture stays as it is from a given time. A table pairs clips and times
 * with the expected answer: zero while a value is blending, a wait until the next key, event, wrap
 * or end, and nullopt once nothing will change again. One loop runs the table and names the
 * failing row through its trace.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/anim/ClipChanges.h"

namespace engine {
namespace {

// A one-pixel breath: still, a quick step up at 0.8 s, still again, and
// back down where the loop starts over.
AnimationClip breathing() {
    AnimationClip c("Idle", 1.6f, true);
    c.add(OffsetTrack{"", {{0, {0, 0}}, {0.8f, {0, 0}}, {0.81f, {0, 1}}, {1.6f, {0, 1}}}});
    return c;
}

TEST(ClipChanges, SaysHowLongAClipHoldsFromAnyTime) {
    AnimationClip frames("Walk", 1.0f);
    frames.add(SpriteTrack{"", {{0, {}}, {0.5f, Sprite(nullptr, 16)}}});
    frames.add_event(0.7f, "step");
    AnimationClip same_values("Hidden", 0.1f, true);
    same_values.add(FloatTrack{"", "alpha", {{0, 0}, {0.05f, 0}}, {}, [](GameObject&, float) {}});
    AnimationClip fade("Fade", 2.0f);
    // The blend ends at 1 s but the clip lasts 2 s, so at 1.5 the answer is 0.5: reaching the end
    // counts as a change.
    fade.add(TintTrack{"", {{0, Color::white()}, {1, Color{1, 1, 1, 0}}}});
    const AnimationClip nothing("Rest", 0.1f, true);

    struct Case {
        const char* what;
        // The temporaries from breathing() live as long as the array only because Case is an
        // aggregate filled with braces; a constructor would leave this reference dangling.
        const AnimationClip& clip;
        double time;
        std::optional<double> next;
    };
    const Case cases[] = {
        {"a breath waits for its step", breathing(), 0.1, 0.7},
        {"and moves during it", breathing(), 0.805, 0.0},
        {"then waits for the loop's wrap", breathing(), 1.0, 0.6},
        {"where the first value comes back", breathing(), 1.6f, 0.8},
        {"a sprite frame changes at its key", frames, 0.2, 0.3},
        {"an event counts as a change", frames, 0.6, 0.1},
        {"the end of a clip that does not loop", frames, 0.8, 0.2},
        {"which then holds for good", frames, 1.0, std::nullopt},
        {"keys of one value change nothing", same_values, 0.02, std::nullopt},
        {"nor does a loop with no tracks", nothing, 0.05, std::nullopt},
        {"a blend moves all the way", fade, 0.0, 0.0},
        {"and holds after its last key", fade, 1.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<double> next = clip_seconds_to_next_change(c.clip, c.time);
        // Ends the test on a mismatch, so *c.next below is not read while empty.
        ASSERT_EQ(next.has_value(), c.next.has_value());
        if (next) {
            EXPECT_NEAR(*next, *c.next, 1e-5);
        }
    }
}

}  // namespace
}  // namespace engine
