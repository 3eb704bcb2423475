#pragma once
#include <array>

#include "platform/services/AudioClip.h"
#include "platform/services/MusicTransition.h"

namespace engine {

// One looping music clip and how loud it is in the current transition
// (0..1, before the player's music volume).
struct MusicVoice {
    AudioClipHandle clip;
    float fade = 0;
};

// The background music as two voices, so that one clip can fade out while
// the next fades in. It only keeps the state; the audio service puts the
// voices out. Fades are linear.
//
// A fade out then in with nothing playing fades the new clip in over the
// whole time; a cross-fade with nothing playing is the same. A transition
// of no time (0, negative or not a number) happens at once.
class MusicFader {
public:
    enum class Phase { Steady, FadingOut, FadingIn, CrossFading };
    static constexpr int voice_count = 2;

    // Begins the change to `clip`, dropping any change under way.
    void start(AudioClipHandle clip, MusicTransition kind, double seconds);
    // Moves the fades on by `seconds`; time left over from one phase goes to the next.
    void advance(double seconds);

    // The clip the music is, or is becoming: during a fade out then in it is
    // the new clip, even while only the old one is heard.
    const AudioClipHandle& target() const { return target_; }
    const std::array<MusicVoice, voice_count>& voices() const { return voices_; }

    Phase phase() const { return phase_; }
    bool in_transition() const { return phase_ != Phase::Steady; }
    MusicTransition kind() const { return kind_; }
    // The running (or last) transition's whole length and the time spent in it.
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }

private:
    void begin_phase(Phase phase, double length);
    void finish_phase();
    void set_fades(double t);
    MusicVoice& incoming() { return voices_[incoming_]; }
    MusicVoice& outgoing() { return voices_[1 - incoming_]; }

    std::array<MusicVoice, voice_count> voices_;
    int incoming_ = 0;  // the voice that plays (or will play) the target
    AudioClipHandle target_;
    Phase phase_ = Phase::Steady;
    MusicTransition kind_ = MusicTransition::Immediate;
    double duration_ = 0, elapsed_ = 0;
    double phase_length_ = 0, phase_elapsed_ = 0;
};

}  // namespace engine
