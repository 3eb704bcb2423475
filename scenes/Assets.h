#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/gfx/PixelFont.h"
#include "platform/gfx/SpriteSheet.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/storage/AssetFolder.h"

namespace game {

// Everything drawn that is loaded from the assets folder, kept for the
// whole run so sprites may point into it from any scene.
class Assets {
public:
    // The palette every sprite file starts from.
    static constexpr const char* palette_file = "sprites/palette.txt";  // engine::shared_palette_name
    // The pixel font's glyphs; without it the built-in ASCII letters draw.
    static constexpr const char* font_file = "fonts/pixel_font.txt";

    // Reads every sprite file of the assets' "sprites" folder; mistakes are
    // logged as errors and show the fallback checkerboard. Reads the font
    // file too: a missing or broken one is one error line, and the built-in
    // letters are drawn.
    void load(const engine::AssetFolder& folder, engine::Log& log);
    // The same for a folder made by hand (tools and tests), listed first.
    void load(const std::filesystem::path& folder, engine::Log& log) { load(engine::AssetFolder::scan(folder), log); }

    // The sprite `name`; an unknown name logs once and gives the checkerboard.
    engine::Sprite sprite(std::string_view name, engine::Vec2 pivot = {0.5f, 0.5f}) const;
    bool has_sprite(std::string_view name) const { return sprites_.contains(name); }
    // The font every canvas of a scene draws with.
    const engine::PixelFont& font() const { return font_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    void load_font(const engine::AssetFolder& folder, engine::Log& log);

    std::filesystem::path folder_;
    engine::SpriteSheet sprites_;
    engine::PixelFont font_;
    engine::Log* log_ = nullptr;
    mutable std::map<std::string, bool, std::less<>> reported_;
};

}  // namespace game
