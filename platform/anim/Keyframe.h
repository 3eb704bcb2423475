#pragma once
#include <algorithm>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec.h"

namespace engine {

// One value of an animated property at a time in seconds from the start
// of its clip.
template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

inline float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 mix(Vec2 a, Vec2 b, float t) {
    return {mix(a.x, b.x, t), mix(a.y, b.y, t)};
}
inline Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

// Keys are sorted by time. Before the first key its value holds, after the
// last key the last value holds.

// The value of the last key at or before `time` (sprite frames, flags).
// Null when there are no keys.
template <class T>
const T* sample_step(const std::vector<Keyframe<T>>& keys, float time) {
    if (keys.empty()) return nullptr;
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
    return after == keys.begin() ? &keys.front().value : &std::prev(after)->value;
}

// The value between the two keys around `time`, straight-line blended.
// Keys must not be empty.
template <class T>
T sample_linear(const std::vector<Keyframe<T>>& keys, float time) {
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Keyframe<T>& a = *std::prev(after);
    const Keyframe<T>& b = *after;
    const float span = b.time - a.time;
    return span > 0 ? mix(a.value, b.value, (time - a.time) / span) : b.value;
}

}  // namespace engine
