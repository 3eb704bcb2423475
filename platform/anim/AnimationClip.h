#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimationTracks.h"

namespace engine {

// A short piece of animation: a length in seconds, whether it loops, the
// tracks it drives and its events. Clips are content, built once and
// shared by every animator that plays them.
//
// Times are kept sane as tracks are added: keys and events are sorted by
// time (equal times keep the order they were added in) and held to
// 0..length; a negative or non-number length counts as 0.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 0, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // A clip of no length plays as a single instant, so it never loops.
    bool loop() const { return loop_ && length_ > 0; }

    AnimationClip& add(SpriteTrack track);
    AnimationClip& add(OffsetTrack track);
    AnimationClip& add(ScaleTrack track);
    AnimationClip& add(TintTrack track);
    AnimationClip& add(ActiveTrack track);
    AnimationClip& add(FloatTrack track);
    AnimationClip& add(ColorTrack track);
    AnimationClip& add_event(float time, std::string name);

    const std::vector<SpriteTrack>& sprite_tracks() const { return sprites_; }
    const std::vector<OffsetTrack>& offset_tracks() const { return offsets_; }
    const std::vector<ScaleTrack>& scale_tracks() const { return scales_; }
    const std::vector<TintTrack>& tint_tracks() const { return tints_; }
    const std::vector<ActiveTrack>& active_tracks() const { return actives_; }
    const std::vector<FloatTrack>& float_tracks() const { return floats_; }
    const std::vector<ColorTrack>& color_tracks() const { return colors_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    float clamp_time(float t) const;
    template <class T>
    void tidy(std::vector<Keyframe<T>>& keys) const;

    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<SpriteTrack> sprites_;
    std::vector<OffsetTrack> offsets_;
    std::vector<ScaleTrack> scales_;
    std::vector<TintTrack> tints_;
    std::vector<ActiveTrack> actives_;
    std::vector<FloatTrack> floats_;
    std::vector<ColorTrack> colors_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
