/*
 * Turns floats into text in two ways, by printf and by the usual number_text, and requires the
 * same characters from both. Each text must also read back through strtof as the float it came
 * from.
 */
#include "platform/log/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The printf way (the browser build's) must give the same text as
// to_chars: the logs of both builds read alike.
TEST(NumberText, PrintfWayMatchesToCharsAndReadsBack) {
    // The list mixes both zeros, everyday angles, long fractions and the extremes of float.
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as 16777216.
    const float values[] = {0.0f,
                            -0.0f,
                            45.0f,
                            -135.0f,
                            90.5f,
                            180.0f,
                            -179.9999f,
                            0.1f,
                            1e-05f,
                            0.00012345f,
                            33.333332f,
                            1.0f / 3.0f,
                            3.1415927f,
                            123456.f,
                            1e+20f,
                            100.0f,
                            0.001f,
                            1e+16f,
                            1234567.0f,
                            -2.5e-38f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (float value : values) {
        const std::string text = engine::number_text_by_printf(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        // Comparing the texts also covers the sign of -0.0, which the numeric check misses because
        // -0.0 == 0.0.
        EXPECT_EQ(text, engine::number_text(value)) << value;
    }
}

}  // namespace
