/*
 * Decides whether an address may be handed on by checking it in a fixed order: length, characters,
 * scheme, then what follows the scheme. The first check that fails gives the reason, and an empty
 * string means the address may be opened. Schemes are compared in lower case on both sides, so
 * "HTTPS:" counts as "https:".
 */
#include "platform/services/UrlFilter.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // Takes unsigned char because std::tolower is undefined for most negative values, and a byte
    // above 0x7f can be negative as a plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool valid_scheme(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    return std::all_of(scheme.begin(), scheme.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

// A blank, a control character or a byte outside ASCII: a well-formed
// address encodes all of them.
bool plain_character(unsigned char c) {
    return c > 0x20 && c < 0x7f;
}

}  // namespace

bool UrlFilter::is_store_scheme(std::string_view scheme) {
    const std::string name = lower(scheme);
    return std::find(store_schemes.begin(), store_schemes.end(), name) != store_schemes.end();
}

// A scheme outside the list becomes empty, which refusal() reads as no store at all.
UrlFilter::UrlFilter(std::string store_scheme) : store_scheme_(lower(store_scheme)) {
    if (!is_store_scheme(store_scheme_)) store_scheme_.clear();
}

std::string UrlFilter::refusal(std::string_view url) const {
    if (url.empty()) return "the address is empty";
    if (url.size() > max_length) return "the address is longer than " + std::to_string(max_length) + " characters";
    if (!std::all_of(url.begin(), url.end(), [](char c) { return plain_character(static_cast<unsigned char>(c)); }))
        return "the address holds a blank, a control character or a character outside ASCII";
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || !valid_scheme(url.substr(0, colon))) return "the address has no scheme";
    const std::string scheme = lower(url.substr(0, colon));
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/') return "the web address has no host";
        return {};
    }
    if (!store_scheme_.empty() && scheme == store_scheme_) {
        if (rest.empty()) return "the store address is empty after its scheme";
        return {};
    }
    return "the scheme \"" + scheme + ":\" is not opened by the game";
}

}  // namespace engine
