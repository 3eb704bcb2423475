/*
 * Parses a font file in one pass and gives a PixelFont only when it found no mistake. FontReader
 * skips notes and blank lines between glyphs and hands each glyph line to read_glyph, which takes
 * the rows after it through next_line. The steps share one cursor, the current line and its
 * number, so the order of calls decides which line is read and which one an error names. Reading
 * goes on after a mistake, so one run can report several.
 */
#include "platform/gfx/PixelFontFile.h"

#include <array>
#include <charconv>
#include <set>

#include "platform/gfx/Utf8.h"
#include "platform/log/Printable.h"

namespace engine {

namespace {

// Capital hex digits, padded to at least four: 0x41 becomes U+0041.
std::string code_point_name(char32_t c) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(c), 16).ptr;
    std::string hex(digits, end);
    for (char& d : hex) d = static_cast<char>(d >= 'a' ? d - 'a' + 'A' : d);
    return "U+" + std::string(hex.size() < 4 ? 4 - hex.size() : 0, '0') + hex;
}

// The UTF-8 of `c`, which is a valid code point.
std::string utf8_of(char32_t c) {
    // The lead byte tells the length and each later byte carries six bits. U+00C4 takes two: 0xC0
    // | 3 = 0xC3, then 0x80 | 0x04 = 0x84.
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Serves a single read(): the cursor stays at the end of the text and the glyphs are moved out. It
// keeps references to name and errors and a view of text, so all three must outlive it.
class FontReader {
public:
    FontReader(std::string_view text, const std::string& name, std::vector<std::string>& errors)
        : text_(text), name_(name), errors_(errors) {}

    std::optional<PixelFont> read() {
        while (next_line()) {
            if (line_.empty() || line_.front() == '#') continue;
            if (line_.starts_with("glyph ") || line_ == "glyph") {
                read_glyph();
            } else {
                error("'" + std::string(line_.substr(0, 40)) + "' is not a glyph line; a glyph starts 'glyph U+XXXX'");
            }
        }
        if (glyphs_.empty() && errors_.empty()) error("the file has no glyphs");
        if (!errors_.empty()) return std::nullopt;
        return PixelFont(std::move(glyphs_));
    }

private:
    bool next_line() {
        // A last line break ends the last line; it starts no empty one.
        if (pos_ > text_.size() || (pos_ == text_.size() && pos_ > 0)) return false;
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        line_ = text_.substr(pos_, end - pos_);
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        pos_ = end + 1;
        ++number_;
        return true;
    }

    void error(const std::string& text) { error_at(number_, text); }
    void error_at(int line, const std::string& text) {
        // The text quotes the file, which may hold any byte: one line still.
        errors_.push_back(name_ + ":" + std::to_string(line) + ": " + printable(text));
    }

    void read_glyph() {
        const int glyph_line = number_;
        // A bad code point does not stop the glyph here: its rows are still read, or read() would
        // take them for notes and stray lines.
        const std::optional<char32_t> code_point =
            read_code_point(line_.substr(std::min<std::size_t>(6, line_.size())));
        // Nine rows, or eleven when the first two stand over the cap line.
        constexpr int most_rows = PixelGlyph::over_count + PixelGlyph::rows_count;
        std::array<std::uint16_t, most_rows> rows{};
        int width = 0;
        int count = 0;
        bool rows_good = true;
        for (; count < most_rows; ++count) {
            // The first nine lines are taken whatever they hold; past them a look ahead decides.
            // No row next ends a nine-row glyph, while a tenth row needs an eleventh. A note made
            // only of '#' and '.' straight after the ninth row therefore counts as a row.
            if (count == PixelGlyph::rows_count && !next_is_row()) break;
            if (count == PixelGlyph::rows_count + 1 && !next_is_row()) {
                error_at(glyph_line, "the glyph started on line " + std::to_string(glyph_line) + " has " +
                                         std::to_string(count) + " rows; a glyph has " +
                                         std::to_string(PixelGlyph::rows_count) + ", or " + std::to_string(most_rows) +
                                         " with the first two over the cap line");
                return;
            }
            if (!next_line()) {
                error("the glyph started on line " + std::to_string(glyph_line) + " ends after " +
                      std::to_string(count) + " of its " +
                      std::to_string(count < PixelGlyph::rows_count ? PixelGlyph::rows_count : most_rows) + " rows");
                return;
            }
            // read_row stands first so that it runs for each row, even after a bad one.
            rows_good = read_row(count, width, rows[static_cast<std::size_t>(count)]) && rows_good;
        }
        if (!code_point || !rows_good) return;
        // Only a glyph that read without mistakes is entered, so a faulty one does not turn a
        // later good one into a duplicate.
        if (!seen_.insert(*code_point).second) {
            error_at(glyph_line, "the glyph " + code_point_name(*code_point) + " is given twice");
            return;
        }
        PixelGlyph glyph;
        glyph.width = width;
        // Either 0 or 2. With eleven rows, the first two go to glyph.over and rows[2] to rows[10]
        // become the nine from the cap line down.
        const int over = count - PixelGlyph::rows_count;
        for (int row = 0; row < over; ++row)
            glyph.over[static_cast<std::size_t>(row)] = rows[static_cast<std::size_t>(row)];
        for (int row = 0; row < PixelGlyph::rows_count; ++row)
            glyph.rows[static_cast<std::size_t>(row)] = rows[static_cast<std::size_t>(row + over)];
        glyphs_.emplace_back(*code_point, glyph);
    }

    // Whether the line after this one is a glyph row ('#' and '.' only).
    bool next_is_row() const {
        // Looks without moving pos_, and drops a '\r' as next_line does, so both see the same
        // line.
        if (pos_ >= text_.size()) return false;
        std::string_view next = text_.substr(pos_, std::min(text_.find('\n', pos_), text_.size()) - pos_);
        if (!next.empty() && next.back() == '\r') next.remove_suffix(1);
        return !next.empty() && next.find_first_not_of("#.") == std::string_view::npos;
    }

    // "U+XXXX" and the character itself if it follows.
    std::optional<char32_t> read_code_point(std::string_view rest) {
        const std::size_t gap = rest.find(' ');
        const std::string_view word = rest.substr(0, gap);
        unsigned long value = 0;
        const char* first = word.data() + 2;
        const char* last = word.data() + word.size();
        // At most six digits keep value within 32 bits, and from_chars must stop exactly at the
        // end, so U+00G1 is refused.
        if (word.size() < 3 || word.size() > 8 || !word.starts_with("U+") ||
            std::from_chars(first, last, value, 16).ptr != last) {
            error("'" + std::string(word) + "' is not a code point; write U+ and 4 to 6 hexadecimal digits");
            return std::nullopt;
        }
        const auto c = static_cast<char32_t>(value);
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            error(code_point_name(c) + " cannot be a glyph (a control character, a surrogate or beyond U+10FFFF)");
            return std::nullopt;
        }
        // Everything after the first space is the label, compared byte for byte: an extra space at
        // the end, or a plain letter followed by a combining accent, is a mismatch.
        if (gap != std::string_view::npos && rest.substr(gap + 1) != utf8_of(c)) {
            error("the glyph " + code_point_name(c) + " is labelled '" + std::string(rest.substr(gap + 1)) +
                  "', which is not that character");
            return std::nullopt;
        }
        return c;
    }

    // Row `row` of a glyph from line_ into `bits`; the glyph's width is set
    // by its first row.
    bool read_row(int row, int& width, std::uint16_t& bits) {
        // In a glyph of eleven rows the first is an accent row, so that one sets the width.
        if (row == 0) width = static_cast<int>(line_.size());
        if (line_.empty() || line_.size() > static_cast<std::size_t>(PixelGlyph::max_width)) {
            error("a glyph row is 1 to " + std::to_string(PixelGlyph::max_width) + " of '#' and '.'");
            return false;
        }
        if (line_.size() != static_cast<std::size_t>(width)) {
            error("this row is " + std::to_string(line_.size()) + " wide; the glyph's first row is " +
                  std::to_string(width));
            return false;
        }
        for (std::size_t x = 0; x < line_.size(); ++x) {
            if (line_[x] == '#') {
                // Column 0 is the lowest bit: "#.#" gives 1 + 4 = 5.
                bits |= static_cast<std::uint16_t>(1u << x);
            } else if (line_[x] != '.') {
                error("'" + std::string(1, line_[x]) + "' in a glyph row; rows are '#' (ink) and '.'");
                return false;
            }
        }
        return true;
    }

    std::string_view text_;
    const std::string& name_;
    std::vector<std::string>& errors_;
    std::size_t pos_ = 0;
    int number_ = 0;
    std::string_view line_;
    std::vector<std::pair<char32_t, PixelGlyph>> glyphs_;
    std::set<char32_t> seen_;
};

}  // namespace

std::optional<PixelFont> parse_pixel_font(std::string_view text, const std::string& name,
                                          std::vector<std::string>& errors) {
    // A list of its own, because read() fails on any entry: errors the caller already holds must
    // not spoil this font.
    std::vector<std::string> found;
    auto font = FontReader(text, name, found).read();
    errors.insert(errors.end(), found.begin(), found.end());
    return font;
}

}  // namespace engine
