// iconmaker SPRITES_FILE OUT_DIR NAME — the game's icon, drawn from its own
// bottle sprites on a 16-pixel tile and copied up by whole numbers to the
// usual sizes: OUT_DIR/hicolor/NxN/apps/NAME.png for N = 16 ... 256.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gfx/Image.h"
#include "platform/gfx/PngFile.h"
#include "platform/gfx/SpriteSheet.h"
#include "presentation/GameIcon.h"

namespace {

constexpr int art_size = 16;
// Each size is a multiple of art_size, so the division in main is exact: 48 / 16 copies the art up
// 3 times.
constexpr int sizes[] = {16, 32, 48, 64, 128, 256};

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when the sprites cannot be used or an icon cannot
// be saved, and 0 once the sizes are written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconmaker SPRITES_FILE OUT_DIR NAME\n");
        return 2;
    }
    const engine::SpriteSheet sheet = engine::load_sprite_sheet(argv[1]);
    for (const std::string& e : sheet.errors()) std::fprintf(stderr, "%s\n", e.c_str());
    // Both names are checked before get() asks for them below.
    if (!sheet.errors().empty() || !sheet.contains("bottle_red") || !sheet.contains("bottle_blue")) {
        std::fprintf(stderr, "iconmaker: %s has no bottle_red and bottle_blue sprites\n", argv[1]);
        return 1;
    }
    const engine::Image art =
        game::game_icon(engine::Sprite(&sheet.get("bottle_red")), engine::Sprite(&sheet.get("bottle_blue")));
    for (int size : sizes) {
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[2]) / "hicolor" / dimensions / "apps";
        std::error_code ec;
        // The error code keeps this call from throwing; it is the result of save_png that decides
        // whether the run goes on.
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (!engine::save_png(game::scaled_up(art, size / art_size), folder / (std::string(argv[3]) + ".png"), error)) {
            // Sizes saved before the failure stay on disk.
            std::fprintf(stderr, "iconmaker: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
