#include "scenes/game/RatingRig.h"

#include "levels/RatingPrompt.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "scenes/Palette.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

}  // namespace

void RatingRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    auto& canvas = engine::make_canvas(world, "Rating Canvas", 30).game_object();
    auto& panel =
        engine::make_panel(world, canvas, "RatingsPanel", UiLayout::fill(), Color{0, 0, 0, 0.6f}).game_object();
    auto& box = engine::make_panel(world, panel, "Box", UiLayout::centred({92, 84}), palette::panel).game_object();
    engine::make_text(world, box, "Title", UiLayout::at(anchor::top, {0, 6}, {88, 10}), "Enjoying it?", palette::gold);
    engine::make_text(world, box, "Line1", UiLayout::at(anchor::top, {0, 20}, {88, 10}), "Rate the game",
                      Color::white());
    engine::make_text(world, box, "Line2", UiLayout::at(anchor::top, {0, 30}, {88, 10}), "in your store",
                      Color::white());
    // Either answer: the prompt is not offered again.
    engine::World* w = &world;
    engine::ObjectHandle shown = &panel;
    auto answer = [w, shown] {
        ratingDone(*w);
        if (shown) shown->set_active(false);
    };
    engine::make_button(world, box, "Rate Button", UiLayout::at(anchor::bottom, {0, -22}, {60, 14}), "Rate",
                        palette::gold_button(), answer);
    engine::make_button(world, box, "No Button", UiLayout::at(anchor::bottom, {0, -5}, {60, 14}), "No thanks",
                        palette::gold_button(), answer);
    panel.set_active(false);
    parts.ratings_panel = &panel;
}

void RatingRig::wire(GameParts& parts) const {
    if (TileManager* loader = parts.loader.get()) loader->RatingsPanel = parts.ratings_panel;
}

}  // namespace game
