/*
 * Converts calendar dates and Unix times to ticks, and moves the clocks that report them. Both
 * conversions count seconds from 1970 first, then shift by the epoch's distance from year 1 and
 * scale to ticks. SystemClock feeds the machine's UTC time and its zone offset through
 * ticks_from_unix, while FixedClock only does saturating arithmetic on its own count.
 */
#include "platform/storage/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t seconds_per_day = 86'400;
constexpr std::int64_t unix_epoch_seconds = unix_epoch_ticks / ticks_per_second;
// Whole seconds of 0001-01-01 00:00 and 9999-12-31 23:59:59 from 1970 on.
constexpr std::int64_t first_second = -unix_epoch_seconds;
constexpr std::int64_t last_second = 253'402'300'799;

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // January and February count as months 10 and 11 of the year before, so a leap day falls at
    // the end of the counted year. 1970-01-01 becomes year 1969, era 4, and 584,388 + 135,080 -
    // 719,468 gives day 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146'097 + day_of_era - 719'468;
}

// The zone's offset from UTC at that moment, daylight saving included.
std::int64_t local_utc_offset(std::time_t when) {
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

}  // namespace

std::int64_t ticks_from_date(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = days_from_civil(year, month, day);
    const std::int64_t seconds =
        days * seconds_per_day + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return (seconds + unix_epoch_seconds) * ticks_per_second;
}

std::int64_t ticks_from_unix(std::int64_t unix_seconds, std::int64_t nanoseconds, std::int64_t utc_offset_seconds) {
    // Spread the nanoseconds into whole seconds first so any value is accepted.
    unix_seconds = std::clamp(unix_seconds, first_second - 1, last_second + 1);
    unix_seconds += nanoseconds / 1'000'000'000;
    nanoseconds %= 1'000'000'000;
    // Division truncates toward zero, so a negative remainder borrows a second: -1 ns becomes
    // second -1 plus 999,999,999 ns.
    if (nanoseconds < 0) {
        nanoseconds += 1'000'000'000;
        unix_seconds -= 1;
    }
    utc_offset_seconds = std::clamp<std::int64_t>(utc_offset_seconds, -seconds_per_day, seconds_per_day);
    const std::int64_t local = unix_seconds + utc_offset_seconds;
    if (local < first_second) return 0;
    if (local > last_second) return (last_second + unix_epoch_seconds + 1) * ticks_per_second - 1;
    return (local + unix_epoch_seconds) * ticks_per_second + nanoseconds / 100;
}

std::int64_t SystemClock::now_ticks() const {
    std::timespec now{};
    if (std::timespec_get(&now, TIME_UTC) != TIME_UTC) return unix_epoch_ticks;
    // The offset is looked up for this same moment, so the count can step back when daylight
    // saving ends.
    return ticks_from_unix(now.tv_sec, now.tv_nsec, local_utc_offset(now.tv_sec));
}

void FixedClock::advance_seconds(double seconds) {
    const double ticks = std::round(seconds * static_cast<double>(ticks_per_second));
    // NaN would pass both limit checks below, and converting it to an integer is undefined.
    if (std::isnan(ticks)) return;
    // A step beyond the range of ticks pins the clock to an end.
    constexpr double limit = 9.2e18;
    if (ticks <= -limit) {
        ticks_ = std::numeric_limits<std::int64_t>::min();
        return;
    }
    if (ticks >= limit) {
        ticks_ = std::numeric_limits<std::int64_t>::max();
        return;
    }
    const auto step = static_cast<std::int64_t>(ticks);
    // Comparing against the limit minus the step keeps the test itself from overflowing.
    if (step > 0 && ticks_ > std::numeric_limits<std::int64_t>::max() - step) {
        ticks_ = std::numeric_limits<std::int64_t>::max();
    } else if (step < 0 && ticks_ < std::numeric_limits<std::int64_t>::min() - step) {
        ticks_ = std::numeric_limits<std::int64_t>::min();
    } else {
        ticks_ += step;
    }
}

}  // namespace engine
