#pragma once
#include <array>
#include <bitset>
#include <string>
#include <string_view>

#include "platform/gfx/Pixel.h"

namespace engine {

// Maps the characters of a pixel grid to colours. '.' is always
// transparent; keys are other printable ASCII characters except space and
// '#' (which starts a comment in sprite files).
class Palette {
public:
    static bool is_valid_key(char key);

    // False (and no change) when `key` cannot be a palette key.
    bool set(char key, Pixel colour);
    // False when `key` has no colour; '.' always finds transparent.
    bool find(char key, Pixel& colour) const;
    bool contains(char key) const;

private:
    static constexpr std::size_t size = 128;
    std::array<Pixel, size> colours_{};
    std::bitset<size> defined_;
};

// Reads "#rrggbb" or "#rrggbbaa" (hex digits, any case).
bool parse_hex_colour(std::string_view text, Pixel& colour);

// Shows a grid character in an error message: 'x', or its code when it is
// not printable.
std::string describe_grid_char(char c);

}  // namespace engine
