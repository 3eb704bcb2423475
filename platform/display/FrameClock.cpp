#include "platform/display/FrameClock.h"

#include <SDL.h>

namespace engine {

FrameClock::FrameClock()
    : start_(SDL_GetPerformanceCounter()), last_(start_), frequency_(SDL_GetPerformanceFrequency()) {}

double FrameClock::lap() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    return seconds;
}

void FrameClock::wait_for_next_frame(double fps) const {
    if (fps <= 0) return;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last_) / static_cast<double>(frequency_);
    const double left = 1.0 / fps - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

double FrameClock::elapsed() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(frequency_);
}

}  // namespace engine
