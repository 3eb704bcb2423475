#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <map>

namespace engine::test {
namespace {

// The generator's published reference run: seed 42 on stream 54.
TEST(Random, ReferenceStreamGivesThePublishedValues) {
    Random random(std::uint64_t{42}, std::uint64_t{54});
    const std::array<std::uint32_t, 6> expected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                                0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t v : expected) EXPECT_EQ(random.next(), v);
}

// Headless runs start from seed 1: these values are what every build of the
// game draws first, whatever its compiler or standard library.
TEST(Random, SeedOneDrawsTheSameValuesEverywhere) {
    Random random(1);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(random.range(1, 11));
    EXPECT_EQ(ints, (std::vector<int>{5, 7, 3, 10, 4, 8}));
    std::vector<float> floats;
    for (int i = 0; i < 3; ++i) floats.push_back(random.value());
    EXPECT_EQ(floats, (std::vector<float>{0.238209128f, 0.980764806f, 0.747313499f}));
    EXPECT_EQ(random.range(-90.0f, 90.0f), 13.7279968f);

    Random again(7);
    again.seed(1);
    EXPECT_EQ(again.range(1, 11), ints.front());
}

TEST(Random, IntegerRangesHoldEveryValueAndNothingElse) {
    Random random(3);
    struct Case {
        int min, max_exclusive;
    };
    for (const Case c : {Case{-2, 3}, Case{0, 1}, Case{1, 11}, Case{INT_MAX - 1, INT_MAX}}) {
        SCOPED_TRACE(c.min);
        std::map<int, int> seen;
        for (int i = 0; i < 1000; ++i) ++seen[random.range(c.min, c.max_exclusive)];
        EXPECT_EQ(seen.begin()->first, c.min);
        EXPECT_EQ(seen.rbegin()->first, c.max_exclusive - 1);
        EXPECT_EQ(static_cast<int>(seen.size()), c.max_exclusive - c.min);
    }
    // Empty and reversed ranges give their lower end; the widest range does not overflow.
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, -5), 5);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        const int v = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

// An even hand: no value of a small range comes up noticeably more often.
TEST(Random, SmallRangesAreEven) {
    Random random(11);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30'000; ++i) ++counts[static_cast<std::size_t>(random.range(0, 3))];
    for (int n : counts) EXPECT_NEAR(n, 10'000, 300);
}

TEST(Random, FloatsStayInTheirRange) {
    Random random(5);
    double sum = 0;
    for (int i = 0; i < 10'000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float steps = v * 16'777'216.0f;  // 24 bits of the draw
        ASSERT_EQ(steps, std::floor(steps));
        sum += v;
        const float r = random.range(-0.5f, 2.0f);
        ASSERT_GE(r, -0.5f);
        ASSERT_LE(r, 2.0f);
    }
    EXPECT_NEAR(sum / 10'000, 0.5, 0.02);
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.range(2.0f, -1.0f), 2.0f);
    EXPECT_EQ(random.range(1.0f, std::nanf("")), 1.0f);
}

}  // namespace
}  // namespace engine::test
