/*
 * Keeps a table of colours indexed by character code, beside a bitset that tells a key set to a
 * transparent colour from one never set. Reads and writes pass is_valid_key() first, which keeps
 * the index inside the table.
 */
#include "platform/gfx/Palette.h"

#include <cstdio>

namespace engine {

bool Palette::is_valid_key(char key) {
    // Bytes from 0x80 up fail on either kind of char: negative when signed, above 126 when
    // unsigned.
    return key > ' ' && key < 127 && key != '.' && key != '#';
}

bool Palette::set(char key, Pixel colour) {
    if (!is_valid_key(key)) return false;
    const auto index = static_cast<std::size_t>(key);
    colours_[index] = colour;
    defined_.set(index);
    return true;
}

bool Palette::find(char key, Pixel& colour) const {
    // Answered before contains(), which is false for '.' because it is not a valid key.
    if (key == '.') {
        colour = transparent_pixel;
        return true;
    }
    if (!contains(key)) return false;
    colour = colours_[static_cast<std::size_t>(key)];
    return true;
}

bool Palette::contains(char key) const {
    return is_valid_key(key) && defined_.test(static_cast<std::size_t>(key));
}

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parse_hex_colour(std::string_view text, Pixel& colour) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // Each pass reads one digit pair: i = 0, 2, 4 for seven characters, leaving alpha at its
    // preset 255, and also 6 for nine.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hex_value(text[i + 1]);
        const int low = hex_value(text[i + 2]);
        if (high < 0 || low < 0) return false;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    colour = argb(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string describe_grid_char(char c) {
    if (c > ' ' && c < 127) return std::string("'") + c + "'";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "byte 0x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return buffer;
}

}  // namespace engine
