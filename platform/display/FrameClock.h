#pragma once
#include <cstdint>

namespace engine {

// Real frame time for the window build: how long the last frame took, and
// the pacing that keeps frames at the screen's rate.
class FrameClock {
public:
    FrameClock();
    // Seconds since the previous call (or since construction).
    double lap();
    // Sleeps until the next frame is due. Deadlines follow one another by
    // exactly 1/fps from the first, so the rate does not drift with
    // rounding; a frame that ran more than a whole period late starts the
    // count afresh instead of rushing to catch up.
    void wait_for_next_frame(double fps);
    // Starts the deadlines from now (after the loop waited for events).
    void restart_pacing();
    // Seconds since construction.
    double elapsed() const;

private:
    std::uint64_t start_ = 0, last_ = 0, frequency_ = 1;
    double deadline_ = 0;  // in counter ticks
};

}  // namespace engine
