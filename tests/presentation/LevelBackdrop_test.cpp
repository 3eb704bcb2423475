#include "presentation/LevelBackdrop.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/gfx/Image.h"
#include "platform/render/TiledSpriteRenderer.h"

namespace game {
namespace {

// Each group of levels has its place, the first and the last level of a
// group included; a level outside every group keeps the plain night.
TEST(LevelBackdrop, EachLevelShowsTheBackdropOfItsGroup) {
    const struct {
        int level;
        std::string_view sprite;
    } cases[] = {
        {1, "backdrop_shelf"},    {19, "backdrop_shelf"},   {20, "backdrop_cellar"}, {24, "backdrop_cellar"},
        {25, "backdrop_harbour"}, {34, "backdrop_harbour"}, {35, "backdrop_market"}, {44, "backdrop_market"},
        {45, "backdrop_garden"},  {54, "backdrop_garden"},  {55, "backdrop_sky"},    {60, "backdrop_sky"},
        {61, "field_tile"},       {0, "field_tile"},        {-3, "field_tile"},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelBackdrop::sprite_for_level(c.level), c.sprite) << "level " << c.level;
}

// Showing a level puts its group's picture on the tiles, and one outside
// every group puts the plain picture back.
TEST(LevelBackdrop, ShowingALevelChangesTheTiles) {
    engine::World world;
    world.log().set_echo(false);
    std::vector<engine::Image> images;
    for (std::size_t i = 0; i <= LevelBackdrop::groups.size(); ++i)
        images.emplace_back(static_cast<int>(i) + 1, 1);  // told apart by their widths
    std::vector<engine::Sprite> pictures;
    for (std::size_t i = 0; i < LevelBackdrop::groups.size(); ++i) pictures.emplace_back(&images[i], 32);
    const engine::Sprite plain(&images.back(), 32);
    auto& o = world.create("Background");
    auto& tiles = o.add<engine::TiledSpriteRenderer>(plain, engine::Vec2{14, 6});
    auto& backdrop = o.add<LevelBackdrop>(pictures, plain);

    backdrop.show_level(60);
    EXPECT_EQ(backdrop.shown_group(), 5);
    EXPECT_EQ(tiles.sprite.image, &images[5]);
    backdrop.show_level(20);
    EXPECT_EQ(tiles.sprite.image, &images[1]);
    backdrop.show_level(61);
    EXPECT_EQ(backdrop.shown_group(), -1);
    EXPECT_EQ(tiles.sprite.image, &images.back());
}

}  // namespace
}  // namespace game
