/*
 * Counts time in SDL performance-counter ticks and divides by the counter's frequency for seconds,
 * with separate marks for lap() and for the pacing so that neither disturbs the other.
 */
#include "platform/display/FrameClock.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace engine {

FrameClock::FrameClock()
    : start_(SDL_GetPerformanceCounter()),
      last_(start_),
      frequency_(SDL_GetPerformanceFrequency()),
      deadline_(static_cast<double>(start_)) {}

double FrameClock::lap() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    return seconds;
}

void FrameClock::wait_for_next_frame(double fps) {
    if (fps <= 0) return;
    const double period = static_cast<double>(frequency_) / fps;
    deadline_ += period;
    const double now = static_cast<double>(SDL_GetPerformanceCounter());
    // With a period of 20 ticks and a deadline of 100, a time of 125 restarts the count from 125,
    // while 110 returns at once and keeps the next deadline at 120, so a small delay is made up.
    if (now > deadline_ + period) {
        deadline_ = now;
        return;
    }
    if (now >= deadline_) return;
    // A sleep in nanoseconds, not SDL_Delay's whole milliseconds.
    const double seconds = (deadline_ - now) / static_cast<double>(frequency_);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void FrameClock::restart_pacing() {
    deadline_ = static_cast<double>(SDL_GetPerformanceCounter());
}

double FrameClock::elapsed() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(frequency_);
}

}  // namespace engine
