/*
 * Makes text fit for a log line by choosing the cut first and escaping what remains.
 */
#include "platform/storage/PrintableText.h"

#include <cstdio>

namespace engine {
namespace {

void append_escaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default: {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        }
    }
}

}  // namespace

std::string printable(std::string_view text, std::size_t longest) {
    std::size_t end = text.size();
    const bool cut = end > longest;
    if (cut) {
        // The dots take three bytes of the limit: with 40, at most 37 bytes of text stay. Escapes
        // are added later and can make the result longer.
        end = longest > 3 ? longest - 3 : 0;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;  // not inside a character
    }
    std::string out;
    out.reserve(end + (cut ? 3 : 0));
    for (std::size_t i = 0; i < end; ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            append_escaped(out, c);
        else
            out += static_cast<char>(c);
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
