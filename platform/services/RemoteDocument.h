#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using RemoteValues = std::map<std::string, std::int32_t, std::less<>>;

// A remote-settings document: one JSON object of at most `max_bytes`, e.g.
//   {"latest_version": 6}
// Members holding a whole number in the 32-bit range are its values; other
// members are left out (a newer document may carry things this build does
// not know). Anything else (not JSON, not an object, too big) is refused:
// nothing, with the reason in `error`.
std::optional<RemoteValues> parse_remote_document(std::string_view text, std::size_t max_bytes, std::string& error);

}  // namespace engine
