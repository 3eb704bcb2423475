/*
 * Loads the sprite sheets and the font from an asset folder and hands out sprites by name. load
 * reads the shared palette, then the sheets that build on it, then the font. Problems go to the
 * log and loading carries on with whatever could be read.
 */
#include "scenes/Assets.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gfx/PixelFontFile.h"

namespace game {

namespace {

bool read_sheet(const engine::AssetFolder& folder, const std::string& file, const engine::Palette& base,
                engine::Log& log, engine::SpriteSheet& sheet) {
    std::string text, error;
    if (!folder.read_text(file, text, error)) {
        log.error(error);
        return false;
    }
    sheet = engine::parse_sprite_sheet(text, folder.path_of(file).string(), base);
    // Parse errors do not make the call fail: true means the file was read, and the caller still
    // takes the sprites the sheet holds.
    for (const auto& e : sheet.errors()) log.error(e);
    return true;
}

}  // namespace

void Assets::load(const engine::AssetFolder& folder, engine::Log& log) {
    // Kept for sprite, which reports missing names later, so the log must outlive those calls.
    log_ = &log;
    folder_ = folder.root();
    const std::vector<std::string> files = folder.files_in("sprites", ".txt");
    if (files.empty()) log.error("No sprite files in " + folder.path_of("sprites").string());
    // The shared palette first: every sheet starts from its keys.
    engine::Palette shared;
    if (folder.contains(palette_file)) {
        engine::SpriteSheet palette_sheet;
        // An unreadable palette file leaves shared empty, and the sheets then start without shared
        // keys.
        if (read_sheet(folder, palette_file, {}, log, palette_sheet)) shared = palette_sheet.palette();
    }
    for (const auto& file : files) {
        if (file == palette_file) continue;
        engine::SpriteSheet sheet;
        if (!read_sheet(folder, file, shared, log, sheet)) continue;
        const std::string name = folder.path_of(file).string();
        for (const auto& sprite : sheet.names())
            if (!sprites_.add(sprite, *sheet.find(sprite)))
                log.error("Sprite " + sprite + " is defined twice; " + name);
    }
    // Has to run before load_font, which may replace font_ and its errors with it.
    for (const auto& e : font_.errors()) log.error(e);
    load_font(folder, log);
}

void Assets::load_font(const engine::AssetFolder& folder, engine::Log& log) {
    const std::string name = folder.path_of(font_file).string();
    std::string text, error;
    if (!folder.contains(font_file)) {
        log.error("No font file " + name + "; the built-in letters (ASCII only) are drawn");
        return;
    }
    if (!folder.read_text(font_file, text, error)) {
        log.error(error + "; the built-in letters (ASCII only) are drawn");
        return;
    }
    std::vector<std::string> errors;
    std::optional<engine::PixelFont> font = engine::parse_pixel_font(text, name, errors);
    if (!font) {
        // Three errors give the first one followed by " (and 2 more)". front() relies on the
        // parser having left at least one error when it returns no font.
        const std::string more = errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "";
        log.error(errors.front() + more + "; the built-in letters (ASCII only) are drawn");
        return;
    }
    font_ = std::move(*font);
}

engine::Sprite Assets::sprite(std::string_view name, engine::Vec2 pivot) const {
    // Each missing name is logged once, however often it is asked for; reported_ remembers it.
    if (!sprites_.contains(name) && log_ && !reported_.count(name)) {
        reported_.emplace(std::string(name), true);
        log_->error("Missing sprite " + std::string(name));
    }
    return engine::Sprite(&sprites_.get(name), 32, pivot);
}

}  // namespace game
