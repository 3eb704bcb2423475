/*
 * Builds a clip piece by piece and puts each piece in order as it arrives, so readers can take
 * keys and events as sorted and within the clip's length. The length is fixed at construction
 * because every later add is clamped against it.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0 ? length : 0), loop_(loop) {}

float AnimationClip::clamp_time(float t) const {
    // For a length of 2, a time of 3 gives 2 and -1 gives 0. Positive infinity means the end; NaN
    // and negative infinity mean the start.
    if (!std::isfinite(t) || t < 0) return std::isinf(t) && t > 0 ? length_ : 0;
    return std::min(t, length_);
}

template <class T>
void AnimationClip::tidy(std::vector<Keyframe<T>>& keys) const {
    // Clamping comes first because a NaN time would break the sort's ordering. It can also create
    // ties, which the stable sort leaves in the order given.
    for (auto& k : keys) k.time = clamp_time(k.time);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

AnimationClip& AnimationClip::add(SpriteTrack track) {
    tidy(track.keys);
    sprites_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::add(OffsetTrack track) {
    tidy(track.keys);
    offsets_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::add(ScaleTrack track) {
    tidy(track.keys);
    scales_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::add(TintTrack track) {
    tidy(track.keys);
    tints_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::add(ActiveTrack track) {
    tidy(track.keys);
    actives_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::add(FloatTrack track) {
    if (!track.set) return *this;  // nothing could ever be written
    tidy(track.keys);
    floats_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::add(ColorTrack track) {
    if (!track.set) return *this;
    tidy(track.keys);
    colors_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::add_event(float time, std::string name) {
    AnimationEvent e{clamp_time(time), std::move(name)};
    // Finds the place after any events of equal time, so they keep their order of adding.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace engine
