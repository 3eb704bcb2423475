#pragma once
#include <cstdint>

namespace engine {

// Real frame time for the window build: how long the last frame took, and
// a wait that keeps frames from running faster than a target rate.
class FrameClock {
public:
    FrameClock();
    // Seconds since the previous call (or since construction).
    double lap();
    // Sleeps until at least 1/fps seconds have passed since the last lap.
    void wait_for_next_frame(double fps) const;
    // Seconds since construction.
    double elapsed() const;

private:
    std::uint64_t start_ = 0, last_ = 0, frequency_ = 1;
};

}  // namespace engine
