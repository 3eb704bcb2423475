#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/storage/Clock.h"

namespace app {

// The game's clock, which a journal's playback can take over: while it
// plays, the clock reads the time the journal began at plus the steps
// played since; otherwise it is the run's own clock (the machine's, or the
// headless one that stands still).
class PlaybackClock final : public engine::Clock {
public:
    explicit PlaybackClock(std::unique_ptr<engine::Clock> own) : own_(std::move(own)) {}

    std::int64_t now_ticks() const override { return playing_ ? playing_->now_ticks() : own_->now_ticks(); }
    // `runs`: the clock of the journal's run ran on with the steps.
    void play_from(std::int64_t ticks, bool runs) {
        playing_.emplace(ticks);
        runs_ = runs;
    }
    void advance_seconds(double seconds) {
        if (playing_ && runs_) playing_->advance_seconds(seconds);
    }
    // Back to the run's own clock.
    void stop_playing() { playing_.reset(); }

private:
    std::unique_ptr<engine::Clock> own_;
    std::optional<engine::FixedClock> playing_;
    bool runs_ = false;
};

}  // namespace app
