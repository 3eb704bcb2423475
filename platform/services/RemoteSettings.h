#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Values the game's publisher sets remotely (the newest version, say).
// They are read through this on the main thread; when and how they arrive
// is the service's business.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    // The value of `key` in the latest good document (fetched in this run or
    // kept from an earlier one); nothing when it is unknown.
    virtual std::optional<std::int32_t> get_int(std::string_view key) const = 0;
    // Grows each time a newer document takes over, so users can tell.
    virtual std::uint64_t revision() const = 0;
};

}  // namespace engine
