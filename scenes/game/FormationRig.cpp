/*
 * Builds the formation display in the HUD: one layout for each number of combos, a star panel, and
 * for each movable piece a second place down the side. The display, the placement and the counter
 * column share these objects through references. Children are reached by index, so the order in
 * which they are created is part of the contract. The HUD root, the combo bar and the combo counts
 * must already be in the shared parts when building starts; the loader is joined on in wiring.
 */
#include "scenes/game/FormationRig.h"

#include <string>

#include "levels/TileManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "puzzle/FormationUIManager.h"
#include "scenes/Palette.h"
#include "scenes/game/CounterColumn.h"
#include "scenes/game/SevenLaneLayout.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
using engine::Vec2;
namespace anchor = engine::ui_anchor;

constexpr Vec2 bar{64, 13};
// Down the side, left of the lanes, under the hearts: a picture every 13
// pixels, the final one last.
constexpr Vec2 column{11, 50};
// Pictures are 11 high, which leaves 2 pixels between them. Three combos and the final picture
// start at 0, 13, 26 and 39 and end at 50, the column's height.
constexpr float column_step = 13;

// Takes the object's present layout as its place across the top, so call it only once the object
// stands there.
void place_down(SevenLaneLayout& placement, engine::GameObject& o, const UiLayout& down) {
    placement.places.push_back({&o, engine::layout_of(o), down});
}

// The pictures the level files give as _Combo1.._Combo3 and _FakeCombo.
void make_combo_pictures(engine::World& world, const Assets& assets, GameParts& parts) {
    auto& holder = world.create("Combo Pictures");
    holder.set_active(false);  // they lend their sprites; they are never drawn
    const struct {
        const char* name;
        const char* sprite;
    } pictures[] = {{"RedComboPicture", "bottle_red"},
                    {"GreenComboPicture", "bottle_green"},
                    {"BlueComboPicture", "bottle_blue"},
                    {"FinalComboPicture", "formation_final"}};
    for (const auto& p : pictures) {
        auto& o = world.create(p.name, &holder);
        o.add<engine::SpriteRenderer>(assets.sprite(p.sprite));
        parts.named_objects.emplace_back(&o);
    }
}

// Makes a picture without a sprite and registers both its places: x pixels from the left across
// the top, or the given row down the side, where row 2 starts at 26.
engine::UiImage& make_picture(engine::World& world, SevenLaneLayout& placement, engine::GameObject& layout,
                              const std::string& name, float x, int place_down_the_side) {
    auto& image = engine::make_image(world, layout, name, UiLayout::at(anchor::left, {x, 0}, {9, 11}), {});
    image.native_size = true;
    place_down(placement, image.game_object(),
               UiLayout::at(anchor::top, {0, column_step * static_cast<float>(place_down_the_side)}, {9, 11}));
    return image;
}

// Child 0: the frame, with the signs between the pictures; then the
// pictures, the last one the final picture (shown by the display).
engine::GameObject& make_layout(engine::World& world, SevenLaneLayout& placement, engine::GameObject& parent,
                                const char* name, int combos) {
    auto& layout = engine::make_ui_object(world, parent, name, UiLayout::fill());
    auto& frame = engine::make_ui_object(world, layout, "Frame", UiLayout::fill());
    frame.set_active(false);
    // A step is a picture of 9 and a sign of 5. The row also holds the final picture, and the 4
    // taken off is about half its width, which keeps the whole centred in the bar. Two combos
    // start at 14, with the final picture at 42; three start at 7, with it at 49.
    const float step = 14, first = (bar.x - step * static_cast<float>(combos)) / 2 - 4;
    for (int c = 0; c < combos; ++c) {
        const float x = first + step * static_cast<float>(c);
        make_picture(world, placement, layout, "Picture" + std::to_string(c + 1), x, c);
        const char* sign = c + 1 < combos ? "+" : "=";
        // Signs go into the frame, not the layout, so that the pictures keep child indexes 1 and
        // up. The last sign is the equals sign before the final picture.
        placement.across_only.emplace_back(&engine::make_text(world, frame, std::string("Sign") + std::to_string(c + 1),
                                                              UiLayout::at(anchor::left, {x + 9, 0}, {5, 11}), sign,
                                                              palette::gold));
    }
    // The final picture follows the combos in both directions: with two combos it is child 3 and
    // takes row 2 down the side.
    make_picture(world, placement, layout, "Final", first + step * static_cast<float>(combos), combos)
        .game_object()
        .set_active(false);
    layout.set_active(false);
    return layout;
}

// Layout 0: the frame, the picture, and the level's name for its combo.
engine::GameObject& make_single_layout(engine::World& world, SevenLaneLayout& placement, engine::GameObject& parent) {
    auto& layout = engine::make_ui_object(world, parent, "One Combo", UiLayout::fill());
    // This frame stays empty; it holds index 0 so that the first picture is child 1 here as in the
    // other layouts.
    engine::make_ui_object(world, layout, "Frame", UiLayout::fill()).set_active(false);
    make_picture(world, placement, layout, "Picture", 1, 0);
    // Must stay the third child: redraw_formation finds the name at index 2 to clear it.
    auto& name =
        engine::make_text(world, layout, "Name", UiLayout::at(anchor::left, {10, 0}, {54, 11}), "", Color::white());
    name.align = engine::TextAlign::Left;
    placement.across_only.emplace_back(&name);
    layout.set_active(false);
    return layout;
}

engine::GameObject& make_star_panel(engine::World& world, const Assets& assets, SevenLaneLayout& placement,
                                    engine::GameObject& parent) {
    auto& panel = engine::make_ui_object(world, parent, "StarPanel", UiLayout::fill());
    // The stars hang on this inner object, child 0 of the panel, which hide_formation switches off
    // while the panel itself stays active.
    auto& stars = engine::make_ui_object(world, panel, "Star Mode", UiLayout::fill());
    for (int i = 0; i < 3; ++i) {
        auto& star = engine::make_image(world, stars, "Star" + std::to_string(i + 1),
                                        UiLayout::at(anchor::centre, {static_cast<float>(i - 1) * 11, 0}, {9, 9}),
                                        assets.sprite("star"));
        // The same step of 11 serves both ways: x is -11, 0 and 11 across the top, y is 0, 11 and
        // 22 down the side.
        place_down(placement, star.game_object(), UiLayout::at(anchor::top, {0, static_cast<float>(i) * 11}, {9, 9}));
    }
    stars.set_active(false);
    return panel;
}

}  // namespace

void FormationRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    make_combo_pictures(world, assets, parts);
    engine::GameObject* hud = parts.hud_root.get();
    // Without a HUD the display is left out and the log told; the combo pictures exist by then all
    // the same.
    if (!engine::expect(hud, *parts.log, "the game scene has no hud_root")) return;
    auto& ui = engine::make_ui_object(world, *hud, "Formation UI", UiLayout::at(anchor::top, {0, 12}, bar));
    // Each level load switches it on, which draws the level's formation.
    ui.set_active(false);
    auto& display = ui.add<FormationUIManager>();
    auto& placement = ui.add<SevenLaneLayout>();
    place_down(placement, ui, UiLayout::at(anchor::top_left, {2, 20}, column));
    // The combo counters (ComboBarRig) narrow to the column right of lane 7,
    // each under the lines of the count above it.
    for (const auto& counter : parts.combo_texts)
        if (engine::UiText* text = counter.get()) {
            // Starts from the counter's own layout, so only the width changes down the side.
            UiLayout narrow = engine::layout_of(text->game_object());
            narrow.size.x = 15;
            place_down(placement, text->game_object(), narrow);
        }
    // Within this branch, bar and column name the combo bar and its new component, not the sizes
    // defined above.
    if (engine::GameObject* bar = parts.combo_bar.get()) {
        auto& column = bar->add<CounterColumn>();
        column.placement = &placement;
        column.counts = parts.combo_texts;
    }
    auto& layouts = engine::make_ui_object(world, ui, "Formationpanel", UiLayout::fill());
    // The order sets the index: a level with n combos has its layout at child n - 1.
    make_single_layout(world, placement, layouts);
    make_layout(world, placement, layouts, "Two Combos", 2);
    make_layout(world, placement, layouts, "Three Combos", 3);
    display.Formationpanel = &layouts;
    display.StarPanel = &make_star_panel(world, assets, placement, ui);
    parts.formation = &display;
}

void FormationRig::wire(GameParts& parts) const {
    FormationUIManager* display = parts.formation.get();
    if (!display) return;
    display->TM = parts.loader;
    // The placement sits on the same object as the display and needs the loader as well, to tell
    // which way the level in play wants it.
    if (auto* placement = display->game_object().get<SevenLaneLayout>()) placement->TM = parts.loader;
}

// Hides the stars in addition to what the display puts away itself; a missing panel or child is
// simply skipped.
void hide_formation(FormationUIManager& display) {
    display.Deactivate_formationUI_OnLevelComplete();
    if (engine::GameObject* stars = display.StarPanel.get())
        if (engine::GameObject* shown = stars->child(0)) shown->set_active(false);
}

// Draws the current level's formation afresh. The one-combo name is emptied first, so that an
// earlier level's name cannot linger.
void redraw_formation(FormationUIManager& display) {
    hide_formation(display);
    if (engine::GameObject* layouts = display.Formationpanel.get())
        if (engine::GameObject* single = layouts->child(0))
            if (engine::GameObject* name = single->child(2))
                if (auto* text = name->get<engine::UiText>()) text->text.clear();
    // Switching on is what draws, so a display that is already on has to go off first.
    display.game_object().set_active(false);
    display.game_object().set_active(true);
}

}  // namespace game
