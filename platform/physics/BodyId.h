#pragma once
#include <cstdint>

namespace engine {

// A handle to a body of a PhysicsWorld. Passed by value; it reads as null
// once its body is destroyed (the slot's generation moves on), so nothing
// that keeps one can dangle. Generation 0 is the null id.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const BodyId&) const = default;
};

}  // namespace engine
