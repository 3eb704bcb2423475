#include "platform/anim/ClipChanges.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr double never = std::numeric_limits<double>::infinity();

template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}
bool same(const Sprite& a, const Sprite& b) {
    return a.image == b.image && a.rect == b.rect && a.pixels_per_unit == b.pixels_per_unit && a.pivot == b.pivot;
}

// The earliest change after `time` over a clip's tracks and events.
struct NextChange {
    double time;
    double length;
    bool loop;
    double at = never;  // clip time of the earliest change; past `length` in the next pass
    bool moving = false;

    void change_at(double t) {
        if (t > time) at = std::min(at, t);
    }
    template <class T>
    void track(const std::vector<Keyframe<T>>& keys, bool blended) {
        if (keys.empty()) return;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (same(keys[i].value, keys[i - 1].value)) continue;
            change_at(keys[i].time);
            // A blend begins to move at the key before.
            if (blended) {
                change_at(keys[i - 1].time);
                if (keys[i - 1].time <= time && time < keys[i].time) moving = true;
            }
        }
        // Into the next pass: the first value comes back at the wrap (a blend
        // starts moving there too), then the pass's changes come again.
        if (!loop) return;
        if (!same(keys.back().value, keys.front().value)) change_at(length);
        const double first_in_next = [&]() -> double {
            for (std::size_t i = 1; i < keys.size(); ++i)
                if (!same(keys[i].value, keys[i - 1].value)) return blended ? keys[i - 1].time : keys[i].time;
            return never;
        }();
        change_at(length + first_in_next);
    }
};

}  // namespace

std::optional<double> clip_seconds_to_next_change(const AnimationClip& clip, double time) {
    const double length = clip.length();
    NextChange next{time, length, clip.loop()};
    for (const auto& t : clip.sprite_tracks()) next.track(t.keys, false);
    for (const auto& t : clip.active_tracks()) next.track(t.keys, false);
    for (const auto& t : clip.offset_tracks()) next.track(t.keys, true);
    for (const auto& t : clip.scale_tracks()) next.track(t.keys, true);
    for (const auto& t : clip.tint_tracks()) next.track(t.keys, true);
    for (const auto& t : clip.float_tracks()) next.track(t.keys, true);
    for (const auto& t : clip.color_tracks()) next.track(t.keys, true);
    for (const auto& e : clip.events()) {
        next.change_at(e.time);
        if (clip.loop()) next.change_at(length + e.time);
    }
    if (!clip.loop() && time < length) next.change_at(length);
    if (next.moving) return 0.0;
    if (next.at == never) return std::nullopt;
    return next.at - time;
}

}  // namespace engine
