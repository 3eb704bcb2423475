#pragma once
#include <cstdint>

namespace engine {

// The game's one random source, seeded so headless runs repeat. The
// generator and every mapping to a range are our own arithmetic (a PCG
// generator, 64-bit state, 32-bit output), so a seed gives the same values
// with any compiler and standard library.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) { this->seed(seed); }
    // A seed on one of the generator's independent streams.
    Random(std::uint64_t seed, std::uint64_t stream) { reseed(seed, stream); }

    void seed(std::uint32_t seed) { reseed(seed, default_stream); }

    // The next 32 raw bits.
    std::uint32_t next();
    // An integer in [min, max_exclusive), every value equally likely; min
    // when the range is empty.
    int range(int min, int max_exclusive);
    // A float in [min, max]; min when the range is empty.
    float range(float min, float max);
    // A float in [0, 1), in steps of 2^-24.
    float value();

    // Where the generator stands, so a run picked up later draws on alike.
    struct State {
        std::uint64_t state = 0, increment = 1;
    };
    State state() const { return {state_, increment_}; }
    void restore(State s) {
        state_ = s.state;
        increment_ = s.increment | 1u;
    }

private:
    static constexpr std::uint64_t default_stream = 0x5851f42d4c957f2dULL;
    void reseed(std::uint64_t seed, std::uint64_t stream);
    // An integer in [0, bound) without bias; bound above 0.
    std::uint32_t below(std::uint32_t bound);

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace engine
