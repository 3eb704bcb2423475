#pragma once
#include <cstdint>

namespace engine {

// Names one scene object: a slot index and the slot's generation when the
// object was made. A destroyed object's id never names anything again.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: names nothing

    explicit operator bool() const { return generation != 0; }
    bool operator==(const ObjectId&) const = default;

    std::uint64_t packed() const { return (std::uint64_t{generation} << 32) | index; }
    static ObjectId unpack(std::uint64_t key) {
        return {static_cast<std::uint32_t>(key & 0xffffffffu), static_cast<std::uint32_t>(key >> 32)};
    }
};

}  // namespace engine
