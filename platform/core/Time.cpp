/*
 * Clamps each frame's real length before scaling: 0.4 seconds at scale 0.5 adds 0.25 unscaled and
 * 0.125 scaled.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {

void Time::begin_frame(double real_seconds) {
    unscaled_delta_ = std::clamp(real_seconds, 0.0, max_frame);
    delta_ = unscaled_delta_ * time_scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_;
    ++frame_count_;
}

}  // namespace engine
