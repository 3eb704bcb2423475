/*
 * Turns the text of a sprite file into a sheet of named pictures. A reader walks the text line by
 * line, keeping the palette so far and one open sprite whose rows are only collected. The next
 * palette or sprite line, or the end of the text, closes that sprite and draws it with the palette
 * of that moment. Mistakes go into the sheet's error list and reading carries on. Loading from a
 * path may read the folder's palette file first and use its final palette as the starting one.
 */
#include "platform/gfx/SpriteSheet.h"

#include <sstream>

#include "platform/gfx/Palette.h"
#include "platform/gfx/PixelGrid.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PrintableText.h"

namespace engine {

SpriteSheet::SpriteSheet() : fallback_(make_fallback_image()) {}

const Image* SpriteSheet::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const Image& SpriteSheet::get(std::string_view name) const {
    const Image* image = find(name);
    return image ? *image : fallback_;
}

std::vector<std::string> SpriteSheet::names() const {
    std::vector<std::string> result;
    result.reserve(sprites_.size());
    for (const auto& entry : sprites_) result.push_back(entry.first);
    return result;
}

bool SpriteSheet::add(std::string name, Image image) {
    return sprites_.emplace(std::move(name), std::move(image)).second;
}

namespace {

// Reads one sprite file, line by line.
class SpriteFileReader {
public:
    SpriteFileReader(std::string_view source_name, SpriteSheet& sheet, const Palette& base)
        : source_(source_name), sheet_(sheet), palette_(base) {}

    void read(std::string_view text) {
        std::size_t start = 0;
        int line_number = 0;
        // The bound is <= so that the text after a final newline, though empty, still counts as a
        // line. Without a further newline, end is the text's size, and start then passes it and
        // ends the loop: for the three bytes 'a', newline, 'b', start goes 0, 2, 4.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            read_line(trim_grid_line(text.substr(start, end - start)), ++line_number);
            start = end + 1;
        }
        finish_sprite();
        sheet_.set_palette(palette_);
    }

private:
    // Rows are views into the text given to read(), so that text must stay alive until the sprite
    // is finished. row_lines runs parallel to rows: entry i is the file line of row i, which
    // cannot be counted from the sprite line when blank or '#' lines lie between.
    struct PendingSprite {
        std::string name;
        int line = 0;
        std::vector<std::string_view> rows;
        std::vector<int> row_lines;
    };

    void read_line(std::string_view line, int number) {
        if (line.empty() || line.front() == '#') return;
        const std::size_t gap = line.find_first_of(" \t");
        const std::string_view word = line.substr(0, gap);
        // A line of one word is pixels unless it is a keyword, so a bare 'sprite' goes on to
        // start_sprite and gets the message about its name. A row with a space inside, such as 'rr
        // rr', is taken as an unknown word instead.
        if (gap == std::string_view::npos && word != "palette" && word != "sprite") {
            read_row(line, number);
            return;
        }
        const std::string_view rest = gap == std::string_view::npos ? "" : trim_grid_line(line.substr(gap));
        if (word == "palette") {
            read_palette(rest, number);
        } else if (word == "sprite") {
            start_sprite(rest, number);
        } else {
            error(number, "'" + std::string(word) + "' is not a known line; use 'palette', 'sprite' or pixel rows");
        }
    }

    void read_palette(std::string_view rest, int number) {
        // The open sprite is drawn before the key changes, so its rows keep the colours in force
        // above this line.
        finish_sprite();
        skipping_ = false;
        const std::size_t gap = rest.find_first_of(" \t");
        const std::string_view key = rest.substr(0, gap);
        const std::string_view colour_text = gap == std::string_view::npos ? "" : trim_grid_line(rest.substr(gap));
        if (key.size() != 1 || colour_text.empty()) {
            error(number, "a palette line is 'palette K #rrggbb': one character, then a colour");
            return;
        }
        Pixel colour = 0;
        if (!parse_hex_colour(colour_text, colour)) {
            error(number, "'" + std::string(colour_text) + "' is not a colour; write #rrggbb or #rrggbbaa");
            return;
        }
        if (!palette_.set(key.front(), colour)) {
            error(number, describe_grid_char(key.front()) + " cannot be a palette key ('.' is always transparent)");
        }
    }

    void start_sprite(std::string_view name, int number) {
        finish_sprite();
        if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) {
            error(number, "a sprite line is 'sprite NAME', one word");
            // One bad name gives one message: its rows are dropped silently until the next palette
            // line or valid sprite line clears the flag.
            skipping_ = true;
            return;
        }
        pending_ = PendingSprite{std::string(name), number, {}, {}};
        in_sprite_ = true;
        skipping_ = false;
    }

    void read_row(std::string_view row, int number) {
        if (skipping_) return;  // rows of a sprite whose name line was wrong
        if (!in_sprite_) {
            error(number, "pixel rows must follow a 'sprite NAME' line");
            skipping_ = true;
            return;
        }
        pending_.rows.push_back(row);
        pending_.row_lines.push_back(number);
    }

    void finish_sprite() {
        if (!in_sprite_) return;
        in_sprite_ = false;
        if (sheet_.contains(pending_.name)) {
            error(pending_.line, "sprite '" + pending_.name + "' is defined twice; the first one is kept");
            return;
        }
        std::string grid_error;
        int failed_row = -1;
        Image image = parse_pixel_rows(pending_.rows, palette_, grid_error, &failed_row);
        if (!grid_error.empty()) {
            const int line = failed_row >= 0 ? pending_.row_lines[static_cast<std::size_t>(failed_row)] : pending_.line;
            error(line, "sprite '" + pending_.name + "': " + grid_error);
        }
        sheet_.add(std::move(pending_.name), std::move(image));
    }

    void error(int line, const std::string& text) {
        // The text quotes the file, which may hold any byte: one line still.
        sheet_.add_error(source_ + ":" + std::to_string(line) + ": " + engine::printable(text));
    }

    std::string source_;
    SpriteSheet& sheet_;
    Palette palette_;
    PendingSprite pending_;
    bool in_sprite_ = false;
    bool skipping_ = false;
};

constexpr std::uintmax_t max_sprite_file_bytes = 16 * 1024 * 1024;

}  // namespace

SpriteSheet parse_sprite_sheet(std::string_view text, std::string_view source_name, const Palette& base) {
    SpriteSheet sheet;
    SpriteFileReader(source_name, sheet, base).read(text);
    return sheet;
}

namespace {

SpriteSheet read_sprite_file(const std::filesystem::path& path, const Palette& base) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Only a regular file is read, so a named pipe never holds up the game.
    if (!read_whole_file(path, bytes, error, max_sprite_file_bytes)) {
        SpriteSheet sheet;
        sheet.add_error(path.string() + ": cannot read the sprite file (" + error + ")");
        return sheet;
    }
    return parse_sprite_sheet(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              path.string(), base);
}

}  // namespace

SpriteSheet load_sprite_sheet(const std::filesystem::path& path) {
    const std::filesystem::path shared = path.parent_path() / shared_palette_name;
    std::error_code ec;
    // The palette file is not its own base, and the ec overload makes a failed check count as no
    // shared palette instead of throwing.
    if (path.filename() == shared_palette_name || !std::filesystem::is_regular_file(shared, ec))
        return read_sprite_file(path, {});
    SpriteSheet palette = read_sprite_file(shared, {});
    SpriteSheet sheet = read_sprite_file(path, palette.palette());
    for (const auto& e : palette.errors()) sheet.add_error(e);
    return sheet;
}

}  // namespace engine
