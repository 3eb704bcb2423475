#pragma once
#include <cstdint>

namespace engine {

// Times are counted in ticks of 100 ns since midnight at the start of
// 1 January of year 1 (proleptic Gregorian calendar), in local time. This is
// how the timed chest records its last opening, so the numbers stay
// comparable with values already stored by earlier runs.
inline constexpr std::int64_t ticks_per_second = 10'000'000;
// 1970-01-01 00:00, the start of Unix time, in ticks.
inline constexpr std::int64_t unix_epoch_ticks = 621'355'968'000'000'000;

// Ticks of a calendar date and time of day. Months and days count from 1.
// Out-of-range parts are not checked; they carry over arithmetically.
std::int64_t ticks_from_date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Ticks of a Unix time (seconds and nanoseconds since 1970-01-01 UTC) shown
// in a time zone `utc_offset_seconds` ahead of UTC. Times before year 1 or
// after year 9999 are clamped to those years' ends, so nothing overflows.
std::int64_t ticks_from_unix(std::int64_t unix_seconds, std::int64_t nanoseconds, std::int64_t utc_offset_seconds);

// The local clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now_ticks() const = 0;
};

// The machine's wall clock in its current time zone (the TZ variable or the
// system setting), so moving the device clock moves the time.
class SystemClock final : public Clock {
public:
    std::int64_t now_ticks() const override;
};

// A clock that stands still until told otherwise.
class FixedClock final : public Clock {
public:
    explicit FixedClock(std::int64_t ticks = ticks_from_date(2024, 1, 1)) : ticks_(ticks) {}

    std::int64_t now_ticks() const override { return ticks_; }
    void set_ticks(std::int64_t ticks) { ticks_ = ticks; }
    // Moves the clock by `seconds` (negative moves it back), to the nearest tick.
    void advance_seconds(double seconds);

private:
    std::int64_t ticks_;
};

}  // namespace engine
