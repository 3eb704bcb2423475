#pragma once
#include <optional>

#include "platform/anim/AnimationClip.h"

namespace engine {

// How long a clip, played from `time` (seconds into a pass), holds what it
// drives: the clip seconds until a key brings a new value or an event
// comes, 0 while a blended track is moving between two different values,
// and nothing when the clip holds for good (a clip that does not loop has
// played out, or a loop of unchanging values). A clip that does not loop
// also counts its end, where a transition may lead on.
std::optional<double> clip_seconds_to_next_change(const AnimationClip& clip, double time);

}  // namespace engine
