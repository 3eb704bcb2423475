/*
 * Checks the conversion of calendar dates and Unix times into ticks of 100 ns counted from the
 * start of year 1, and the two clocks that give such ticks. SystemClock is read under several time
 * zones and has to lie between two readings of the system's UTC time, shifted by the zone's
 * offset. FixedClock moves only when told to, and stops at the ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <limits>

#include "platform/storage/Clock.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::ScopedEnv;

TEST(ClockTest, CalendarDatesAreTicksSinceYearOne) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
    };
    // One day is 86,400 s of 10,000,000 ticks, which gives the 864,000,000,000 of the second row.
    // The leap day row adds 59 whole days to the start of 2000, 31 for January and 28 for
    // February, and then the time of day.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, 864'000'000'000},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
        {2000, 2, 29, 12, 30, 15,
         630'822'816'000'000'000 + (59 * 86'400 + 12 * 3600 + 30 * 60 + 15) * ticks_per_second},
        {1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(ticks_from_date(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks);
    }
    EXPECT_EQ(ticks_from_date(1970, 1, 1), unix_epoch_ticks);
    // 1900 is no leap year, 2000 is.
    EXPECT_EQ(ticks_from_date(1900, 3, 1) - ticks_from_date(1900, 2, 28), 86'400 * ticks_per_second);
    EXPECT_EQ(ticks_from_date(2000, 3, 1) - ticks_from_date(2000, 2, 28), 2 * 86'400 * ticks_per_second);
}

TEST(ClockTest, UnixTimesAreShiftedIntoTheLocalZone) {
    EXPECT_EQ(ticks_from_unix(0, 0, 0), unix_epoch_ticks);
    // The second count is the start of 2000 in UTC. 123,456,789 ns are 1,234,567.89 ticks, and the
    // fraction is cut off.
    EXPECT_EQ(ticks_from_unix(946'684'800, 123'456'789, 0), ticks_from_date(2000, 1, 1) + 1'234'567);
    EXPECT_EQ(ticks_from_unix(946'684'800, 0, 2 * 3600), ticks_from_date(2000, 1, 1, 2));
    EXPECT_EQ(ticks_from_unix(946'684'800, 0, -5 * 3600), ticks_from_date(1999, 12, 31, 19));
    // One nanosecond before a whole second is -0.01 ticks, which goes down to -1 and not to 0:
    // fractions round towards the past on both sides of zero.
    EXPECT_EQ(ticks_from_unix(10, -1, 0), unix_epoch_ticks + 10 * ticks_per_second - 1);
    // Far outside the calendar: pinned to its ends, no overflow.
    EXPECT_EQ(ticks_from_unix(std::numeric_limits<std::int64_t>::min(), 0, -3600), 0);
    // Adding the offset or scaling to ticks would overflow here if done before the range check.
    // The result is the last tick of the year 9999.
    EXPECT_EQ(ticks_from_unix(std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), 3600),
              ticks_from_date(10000, 1, 1) - 1);
}

// Runs `check` with the process's time zone set to `zone`.
template <typename Check>
void in_zone(const char* zone, Check check) {
    // The variable is set only for the length of this call, but the C library keeps the zone it
    // last read, so tzset has to run again once the last zone is done.
    ScopedEnv tz("TZ", zone);
    ::tzset();
    check();
}

// The wall clock in UTC, in ticks (truncated to whole ticks as the game's clock is).
std::int64_t utc_ticks_now() {
    std::timespec now{};
    // timespec_get returns the base it was given on success and 0 on failure.
    EXPECT_EQ(std::timespec_get(&now, TIME_UTC), TIME_UTC);
    return ticks_from_unix(now.tv_sec, now.tv_nsec, 0);
}

TEST(ClockTest, SystemClockReadsLocalTime) {
    struct Case {
        const char* zone;
        // Counted east of UTC, so the sign is the reverse of the zone string's: EST5 is -18,000
        // and YYY-5:30 is 5.5 hours, 19,800.
        std::int64_t offset_seconds;
    };
    // POSIX zone strings count hours west of Greenwich, so "XXX-2" is UTC+2.
    for (const Case c : {Case{"UTC0", 0}, Case{"EST5", -5 * 3600}, Case{"XXX-2", 2 * 3600}, Case{"YYY-5:30", 19'800}}) {
        SCOPED_TRACE(c.zone);
        in_zone(c.zone, [&] {
            // Bounds from the same wall clock the game reads: time() may lag it
            // by up to a second.
            const std::int64_t before = utc_ticks_now();
            const std::int64_t ticks = SystemClock().now_ticks();
            const std::int64_t after = utc_ticks_now();
            EXPECT_GE(ticks, before + c.offset_seconds * ticks_per_second);
            EXPECT_LE(ticks, after + c.offset_seconds * ticks_per_second);
        });
    }
    ::tzset();
}

TEST(ClockTest, SystemClockMovesForward) {
    SystemClock clock;
    const std::int64_t first = clock.now_ticks();
    // A reading counted from 1970 instead of year 1 would fall far below this date.
    EXPECT_GT(first, ticks_from_date(2020, 1, 1));
    // Equality is allowed, since two readings may fall within the same tick.
    EXPECT_GE(clock.now_ticks(), first);
}

TEST(ClockTest, FixedClockStandsStillUntilMoved) {
    FixedClock clock(ticks_from_date(2024, 6, 1));
    EXPECT_EQ(clock.now_ticks(), ticks_from_date(2024, 6, 1));
    clock.advance_seconds(5.0);
    EXPECT_EQ(clock.now_ticks(), ticks_from_date(2024, 6, 1, 0, 0, 5));
    // The step is -1.5 ticks and lands on -2; cutting off the fraction would give -1.
    clock.advance_seconds(-0.00000015);  // rounds to the nearest tick
    EXPECT_EQ(clock.now_ticks(), ticks_from_date(2024, 6, 1, 0, 0, 5) - 2);
    clock.set_ticks(42);
    EXPECT_EQ(clock.now_ticks(), 42);
    clock.advance_seconds(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.now_ticks(), 42);
    // Converting so large a double to a 64-bit integer is undefined in C++, so the clock has to
    // stop at the limit before converting.
    clock.advance_seconds(1e300);
    EXPECT_EQ(clock.now_ticks(), std::numeric_limits<std::int64_t>::max());
    // Only five ticks of room are left, while a step of one second back takes 10,000,000. The sum
    // has to stop at the minimum and not wrap round.
    clock.set_ticks(std::numeric_limits<std::int64_t>::min() + 5);
    clock.advance_seconds(-1.0);
    EXPECT_EQ(clock.now_ticks(), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace engine
