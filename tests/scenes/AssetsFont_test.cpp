/*
 * Checks which font the loaded assets end up with. The first test loads the shipped folder, builds
 * the menu scene from it and asks each canvas found for a Cyrillic letter. The second builds a
 * temporary folder per case, with no font file or a malformed one, and expects a single logged
 * error and a fallback font that has Latin letters but no Cyrillic.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "scenes/Assets.h"
#include "scenes/MenuScene.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

const std::filesystem::path shipped = std::filesystem::path(BL_SOURCE_DIR) / "assets";

std::vector<std::string> errors_of(const engine::Log& log) {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    return errors;
}

TEST(AssetsFont, EveryCanvasOfTheMenuDrawsWithTheShippedFont) {
    engine::World world;
    world.log().set_echo(false);
    Assets assets;
    assets.load(shipped, world.log());
    EXPECT_TRUE(errors_of(world.log()).empty()) << testing::PrintToString(errors_of(world.log()));
    EXPECT_TRUE(assets.font().has_glyph(U'Ж'));
    RecordingServices services{world.log()};
    services.install(world);
    world.register_scene(menu_scene, [&](engine::World& w) { build_menu_scene(w, assets); });
    world.set_screen_size(540, 960);
    world.load_scene_now(menu_scene);
    const auto canvases = world.find_all<engine::Canvas>(true);
    // With no canvases the loop below would check nothing and still pass.
    ASSERT_FALSE(canvases.empty());
    for (const engine::Canvas* canvas : canvases)
        EXPECT_TRUE(canvas->font().has_glyph(U'ё')) << canvas->game_object().name();
    // The scene builder holds assets by reference, so the world is shut down while assets and
    // services are still alive.
    world.shutdown();
}

// A folder of the shipped sprites and the given font file (none when empty).
void make_assets(const std::filesystem::path& folder, const std::string& font) {
    std::filesystem::copy(shipped / "sprites", folder / "sprites", std::filesystem::copy_options::recursive);
    if (font.empty()) return;
    // An output stream creates the file but not its folder.
    std::filesystem::create_directories(folder / "fonts");
    std::ofstream(folder / Assets::font_file, std::ios::binary) << font;
}

TEST(AssetsFont, AMissingOrBrokenFontIsOneErrorAndTheBuiltInLettersDraw) {
    const std::string rows = ".#.\n.#.\n.#.\n.#.\n.#.\n.#.\n.#.\n...\n...\n";
    struct Case {
        const char* what;
        std::string font;
        std::string error;
    };
    const Case cases[] = {
        {"missing", "", "No font file "},
        {"broken", "glyph U+0416\n" + rows + "glyph U+0416\n" + rows + "junk\n", "pixel_font.txt:11: "},
    };
    for (const Case& c : cases) {
        test_support::TempFolder folder{"font"};
        make_assets(folder.path(), c.font);
        engine::Log log;
        log.set_echo(false);
        Assets assets;
        assets.load(folder.path(), log);
        const std::vector<std::string> errors = errors_of(log);
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find("the built-in letters (ASCII only) are drawn"), std::string::npos) << errors[0];
        EXPECT_TRUE(assets.font().has_glyph(U'A')) << c.what;
        // U+0416 is this letter, so the valid first glyph of the broken file must not survive
        // either.
        EXPECT_FALSE(assets.font().has_glyph(U'Ж')) << c.what;
    }
}

}  // namespace
}  // namespace game
