#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/gfx/Palette.h"

namespace engine {

// Named pictures read from a sprite file, a text file such as
//
//     # Bottles of the play field.
//     palette r #d83a3a
//     palette w #ffffff80      (optional alpha)
//     sprite bottle_red
//     ..rr..
//     .rwrr.
//     .rrrr.
//
// `palette K COLOUR` gives character K a colour for every sprite after it
// (a later line may change it); `sprite NAME` starts a sprite whose rows are
// the lines that follow, up to the next `palette` or `sprite` line. Blank
// lines and lines starting with '#' are skipped; '.' is transparent.
//
// A sheet may start from a shared palette (the game's palette file, read
// first): its keys hold in every sprite until the file's own palette lines
// change them.
//
// A file with mistakes still loads: every mistake is listed in errors() as
// "FILE:LINE: what is wrong", a broken sprite shows the fallback
// checkerboard, and asking for an unknown name gives the checkerboard too.
class SpriteSheet {
public:
    SpriteSheet();

    // The sprite called `name`, or nullptr.
    const Image* find(std::string_view name) const;
    // The sprite called `name`, or the fallback checkerboard.
    const Image& get(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    std::size_t size() const { return sprites_.size(); }

    const std::vector<std::string>& errors() const { return errors_; }
    // The palette as it stood at the end of the file: a palette file's keys.
    const Palette& palette() const { return palette_; }
    void set_palette(const Palette& palette) { palette_ = palette; }
    bool ok() const { return errors_.empty(); }

    // Used while reading a file.
    bool add(std::string name, Image image);
    void add_error(std::string text) { errors_.push_back(std::move(text)); }

private:
    std::map<std::string, Image, std::less<>> sprites_;
    std::vector<std::string> errors_;
    Palette palette_;
    Image fallback_;
};

// `source_name` is how messages name the file; `base` is the palette the
// file starts from.
SpriteSheet parse_sprite_sheet(std::string_view text, std::string_view source_name, const Palette& base = {});
// The palette file a folder of sprite files shares.
inline constexpr const char* shared_palette_name = "palette.txt";
// Reads a sprite file, starting from the shared palette beside it when its
// folder has one.
SpriteSheet load_sprite_sheet(const std::filesystem::path& path);

}  // namespace engine
