#include "scenes/game/PointerRig.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "shooter/BackgroundTile.h"
#include "shooter/Board.h"
#include "shooter/Lanemanger.h"
#include "shooter/MouseOvers.h"

namespace game {
namespace {

constexpr int star_order = -95;  // over the field's background, under the lanes

// A tint only darkens, and a darker or greyer lane reads as a closed one; so
// the lanes rest a little below their picture's brightness and the one
// under the pointer lights up to it.
constexpr engine::Color lane_at_rest{0.86f, 0.86f, 0.86f, 1};
constexpr engine::Color lane_under_pointer = engine::Color::white();

// A star somewhere inside its tile (`offset` from its middle, in tiles),
// bright or faint: the tiles' dots. The pivot puts it off the middle.
engine::Template star(const Assets& assets, const char* sprite, engine::Vec2 offset) {
    const engine::Sprite plain = assets.sprite(sprite);
    const float w = static_cast<float>(plain.width()), h = static_cast<float>(plain.height());
    const float pixels = plain.pixels_per_unit;
    const engine::Sprite picture = assets.sprite(sprite, {0.5f - offset.x * pixels / w, 0.5f - offset.y * pixels / h});
    return {"Star", [picture](engine::GameObject& root) { root.add<engine::SpriteRenderer>(picture, star_order); }};
}

}  // namespace

void PointerRig::build(engine::World& world, const Assets& assets, GameParts&) const {
    std::vector<engine::Template> dots;
    for (engine::Vec2 at : {engine::Vec2{-0.3f, 0.2f}, {0.2f, -0.2f}, {-0.05f, 0.05f}})
        for (const char* sprite : {"star_faint", "star_faint", "star_bright"}) dots.push_back(star(assets, sprite, at));
    // A tile is a place on the board; what shows is its star.
    engine::Template tile{"Tile", [dots](engine::GameObject& root) { root.add<BackgroundTile>().dots = dots; }};

    auto& board = world.create("Star Board").add<Board>();
    board.width = 12;
    board.height = 12;
    board.tile = tile;
    board.startpos = {-6, -3, 0};
    board.targetpos = {-6, -9, 0};
    board.speed = 0.03f;
    // The field's art is drawn pixel for pixel, so a pixel of the stars is one of the screen's art.
    board.pixel = 1.0f / assets.sprite("star_faint").pixels_per_unit;
}

void PointerRig::wire(GameParts& parts) const {
    for (const engine::ObjectHandle& handle : parts.lanes) {
        engine::GameObject* lane = handle.get();
        if (!lane) continue;
        if (auto* picture = lane->get<engine::TiledSpriteRenderer>()) picture->color = lane_at_rest;
        lane->add<MouseOvers>().MouseOverColor = lane_under_pointer;
        lane->add<Lanemanger>();
    }
}

}  // namespace game
