/*
 * Carries a change of music over two voices as a small state machine. start() settles which voice
 * is old and which is new and opens the first phase. advance() then spends frame time phase by
 * phase: set_fades() turns the time spent into fades, and finish_phase() picks what follows. Only
 * the roles swap, so a clip stays on its voice while it fades out.
 */
#include "platform/services/MusicFader.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame lengths added up miss a fade's end by rounding; this close counts as there.
constexpr double time_epsilon = 1e-9;

}  // namespace

const char* to_string(MusicTransition kind) {
    switch (kind) {
        case MusicTransition::Immediate:
            return "immediate";
        case MusicTransition::FadeOutThenIn:
            return "fade out then in";
        case MusicTransition::CrossFade:
            return "cross-fade";
    }
    return "?";
}

void MusicFader::start(AudioClipHandle clip, MusicTransition kind, double seconds) {
    // Whatever was fading in becomes the old music; a voice still fading out is cut.
    outgoing() = {};
    // During a fade out the incoming voice is still empty, so a new start() swaps nothing: the old
    // clip has just been cut and the new one fades in over the whole time.
    if (incoming().clip) incoming_ = 1 - incoming_;
    target_ = std::move(clip);
    kind_ = kind;
    duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    elapsed_ = 0;
    const bool old_heard = outgoing().clip != nullptr;

    if (duration_ == 0 || kind == MusicTransition::Immediate) {
        outgoing() = {};
        incoming() = {target_, 1};
        phase_ = Phase::Steady;
        duration_ = 0;
    } else if (kind == MusicTransition::CrossFade) {
        incoming() = {target_, 0};
        begin_phase(Phase::CrossFading, duration_);
    } else if (old_heard) {
        // The incoming voice stays empty until finish_phase() gives it target_.
        begin_phase(Phase::FadingOut, duration_ / 2);
    } else {
        incoming() = {target_, 0};
        begin_phase(Phase::FadingIn, duration_);
    }
}

void MusicFader::begin_phase(Phase phase, double length) {
    phase_ = phase;
    phase_length_ = length;
    phase_elapsed_ = 0;
}

void MusicFader::advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    while (seconds > 0 && in_transition()) {
        // A step stops at the phase's end and the rest goes round again: with two halves of 1
        // second, advance(1.5) ends the fade out and leaves the new clip at 0.5.
        const double used = std::min(seconds, phase_length_ - phase_elapsed_);
        phase_elapsed_ += used;
        elapsed_ += used;
        seconds -= used;
        set_fades(phase_length_ > 0 ? phase_elapsed_ / phase_length_ : 1.0);
        if (phase_elapsed_ >= phase_length_ - time_epsilon) finish_phase();
    }
}

void MusicFader::set_fades(double t) {
    const auto rising = static_cast<float>(std::clamp(t, 0.0, 1.0));
    switch (phase_) {
        case Phase::CrossFading:
            incoming().fade = rising;
            if (outgoing().clip) outgoing().fade = 1 - rising;
            break;
        case Phase::FadingOut:
            outgoing().fade = 1 - rising;
            break;
        case Phase::FadingIn:
            incoming().fade = rising;
            break;
        case Phase::Steady:
            break;
    }
}

void MusicFader::finish_phase() {
    outgoing() = {};
    if (phase_ == Phase::FadingOut) {
        incoming() = {target_, 0};
        begin_phase(Phase::FadingIn, duration_ - duration_ / 2);
        return;
    }
    incoming().fade = 1;
    phase_ = Phase::Steady;
}

}  // namespace engine
