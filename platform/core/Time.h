#pragma once
#include <cstdint>

namespace engine {

// Frame time. Scaled values follow time_scale (0 freezes them); unscaled
// values follow the real clock (or the fixed headless step).
class Time {
public:
    // Starts a new frame that lasted `real_seconds` (clamped to max_frame).
    void begin_frame(double real_seconds);

    double delta() const { return delta_; }
    double unscaled_delta() const { return unscaled_delta_; }
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    double time_scale() const { return time_scale_; }
    void set_time_scale(double scale) { time_scale_ = scale < 0 ? 0 : scale; }
    std::uint64_t frame_count() const { return frame_count_; }
    // Sets the clocks where an earlier run had them, so a run picked up
    // from its journal counts its waits from the same times.
    void restore(double time, double unscaled_time, std::uint64_t frames) {
        time_ = time;
        unscaled_time_ = unscaled_time;
        frame_count_ = frames;
    }

    // Physics runs in steps of this length of scaled time.
    static constexpr double fixed_delta = 1.0 / 60.0;
    // A frame longer than this (a stall, a debugger) counts as this long.
    static constexpr double max_frame = 0.25;

private:
    double delta_ = 0, unscaled_delta_ = 0;
    double time_ = 0, unscaled_time_ = 0;
    double time_scale_ = 1;
    std::uint64_t frame_count_ = 0;
};

}  // namespace engine
