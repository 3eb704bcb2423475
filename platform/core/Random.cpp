#include "platform/core/Random.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::uint64_t multiplier = 6364136223846793005ULL;
}

void Random::reseed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * multiplier + increment_;
    // Output: xorshift the high bits, then a random rotation.
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

// Multiply into 64 bits and keep the high half; the few low halves that
// would favour some values are drawn again (D. Lemire's method).
std::uint32_t Random::below(std::uint32_t bound) {
    std::uint64_t product = std::uint64_t{next()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{next()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(std::int64_t{max_exclusive} - min);
    return static_cast<int>(std::int64_t{min} + below(span));
}

float Random::range(float min, float max) {
    if (!(max > min)) return min;
    // In double the product and sum are exact for the game's ranges, so a
    // fused multiply-add on some compilers cannot change the result.
    const double v = double{min} + (double{max} - double{min}) * double{value()};
    return std::min(max, static_cast<float>(v));
}

float Random::value() {
    return static_cast<float>(next() >> 8u) * (1.0f / 16'777'216.0f);
}

}  // namespace engine
