// iconmaker SPRITES_FILE OUT_DIR NAME — the game's icon, drawn from its own
// bottle sprites on a 16-pixel tile and copied up by whole numbers to the
// usual sizes: OUT_DIR/hicolor/NxN/apps/NAME.png for N = 16 ... 256.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gfx/Draw.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/PngFile.h"
#include "platform/gfx/SpriteSheet.h"

namespace {

using engine::Color;
using engine::Image;

constexpr int art_size = 16;
constexpr int sizes[] = {16, 32, 48, 64, 128, 256};

// A rounded tile of the lanes' night blue with a lighter rim, a red and a
// blue bottle standing on it.
Image icon_art(const engine::SpriteSheet& sheet) {
    Image art(art_size, art_size);
    const Color rim = Color::from_rgba8(0x3a, 0x4a, 0x8a);
    const Color tile = Color::from_rgba8(0x1c, 0x22, 0x48);
    engine::fill_rect(art, {1, 0, art_size - 2, art_size}, rim);
    engine::fill_rect(art, {0, 1, art_size, art_size - 2}, rim);
    engine::fill_rect(art, {1, 1, art_size - 2, art_size - 2}, tile);
    engine::blit(art, sheet.get("bottle_red"), 2, 3);
    engine::blit(art, sheet.get("bottle_blue"), 8, 2);
    return art;
}

Image scaled(const Image& art, int factor) {
    Image out(art.width() * factor, art.height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, art.at(x / factor, y / factor));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconmaker SPRITES_FILE OUT_DIR NAME\n");
        return 2;
    }
    const engine::SpriteSheet sheet = engine::load_sprite_sheet(argv[1]);
    for (const std::string& e : sheet.errors()) std::fprintf(stderr, "%s\n", e.c_str());
    if (!sheet.errors().empty() || !sheet.contains("bottle_red") || !sheet.contains("bottle_blue")) {
        std::fprintf(stderr, "iconmaker: %s has no bottle_red and bottle_blue sprites\n", argv[1]);
        return 1;
    }
    const Image art = icon_art(sheet);
    for (int size : sizes) {
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[2]) / "hicolor" / dimensions / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (!engine::save_png(scaled(art, size / art_size), folder / (std::string(argv[3]) + ".png"), error)) {
            std::fprintf(stderr, "iconmaker: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
