#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Which addresses the game may hand to the system: "https:" and "http:"
// ones with a host, and those of the store's own scheme (set by the
// deployment: one of store_schemes; empty or any other for none). Anything
// else (files, shares, remote shells, scripts, other applications'
// schemes, blanks or control characters anywhere, overlong addresses) is
// refused, so a value from outside can never make the system run or open
// something the game did not mean.
class UrlFilter {
public:
    static constexpr std::size_t max_length = 2048;
    // The store applications' own schemes (Android's and iOS's).
    static constexpr std::array<std::string_view, 2> store_schemes = {"market", "itms-apps"};
    // Whether `scheme` (any case) is one of store_schemes.
    static bool is_store_scheme(std::string_view scheme);

    explicit UrlFilter(std::string store_scheme = {});

    // Empty when `url` may be opened; else why not (without the address).
    std::string refusal(std::string_view url) const;
    bool allows(std::string_view url) const { return refusal(url).empty(); }

private:
    std::string store_scheme_;  // lower case
};

}  // namespace engine
