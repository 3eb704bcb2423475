#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/gfx/SpriteSheet.h"
#include "scenes/Palette.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path sprites = fs::path(BL_SOURCE_DIR) / "assets/sprites";

std::set<engine::Pixel> shared_colours() {
    const engine::SpriteSheet sheet = engine::load_sprite_sheet(sprites / engine::shared_palette_name);
    EXPECT_TRUE(sheet.ok());
    std::set<engine::Pixel> colours;
    for (char key = '!'; key <= '~'; ++key)
        if (engine::Pixel p = 0; key != '.' && sheet.palette().find(key, p)) colours.insert(p);
    return colours;
}

engine::Pixel opaque(engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); };
    return engine::argb(byte(c.r), byte(c.g), byte(c.b));
}

// The field, the characters, the menus and the panels are drawn from the one
// shared palette: their files give no colours of their own, and the UI's
// own colours are palette colours too.
TEST(ArtPalette, TheFieldTheMenusAndThePanelsShareOnePalette) {
    const std::set<engine::Pixel> colours = shared_colours();
    EXPECT_GE(colours.size(), 16u);
    EXPECT_LE(colours.size(), 48u) << "a small palette";
    for (const char* file :
         {"field.txt", "backdrops.txt", "characters.txt", "title.txt", "levels.txt", "shop.txt", "hud.txt"}) {
        SCOPED_TRACE(file);
        std::ifstream in(sprites / file);
        std::string line;
        while (std::getline(in, line)) EXPECT_NE(line.rfind("palette ", 0), 0u) << line;
        const engine::SpriteSheet sheet = engine::load_sprite_sheet(sprites / file);
        EXPECT_TRUE(sheet.ok()) << sheet.errors().front();
    }
    for (engine::Color c : {palette::gold, palette::ink, palette::panel, palette::backdrop, palette::slate,
                            palette::purple, palette::night})
        EXPECT_TRUE(colours.count(opaque(c))) << c.r << " " << c.g << " " << c.b;
}

}  // namespace
}  // namespace game
