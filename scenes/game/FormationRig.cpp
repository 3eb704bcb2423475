#include "scenes/game/FormationRig.h"

#include <string>

#include "levels/TileManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "puzzle/FormationUIManager.h"
#include "scenes/Palette.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
using engine::Vec2;
namespace anchor = engine::ui_anchor;

constexpr Vec2 bar{64, 13};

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

engine::UiImage& make_picture(engine::World& world, engine::GameObject& layout, const std::string& name, float x) {
    auto& image = engine::make_image(world, layout, name, UiLayout::at(anchor::left, {x, 0}, {9, 11}), {});
    image.native_size = true;
    return image;
}

// Child 0: the frame, with the signs between the pictures; then the
// pictures, the last one the final picture (shown by the display).
engine::GameObject& make_layout(engine::World& world, engine::GameObject& parent, const char* name, int combos) {
    auto& layout = engine::make_ui_object(world, parent, name, UiLayout::fill());
    auto& frame = engine::make_ui_object(world, layout, "Frame", UiLayout::fill());
    frame.set_active(false);
    const float step = 14, first = (bar.x - step * static_cast<float>(combos)) / 2 - 4;
    for (int c = 0; c < combos; ++c) {
        const float x = first + step * static_cast<float>(c);
        make_picture(world, layout, "Picture" + std::to_string(c + 1), x);
        const char* sign = c + 1 < combos ? "+" : "=";
        engine::make_text(world, frame, std::string("Sign") + std::to_string(c + 1),
                          UiLayout::at(anchor::left, {x + 9, 0}, {5, 11}), sign, palette::gold);
    }
    make_picture(world, layout, "Final", first + step * static_cast<float>(combos)).game_object().set_active(false);
    layout.set_active(false);
    return layout;
}

// Layout 0: the frame, the picture, and the level's name for its combo.
engine::GameObject& make_single_layout(engine::World& world, engine::GameObject& parent) {
    auto& layout = engine::make_ui_object(world, parent, "One Combo", UiLayout::fill());
    engine::make_ui_object(world, layout, "Frame", UiLayout::fill()).set_active(false);
    make_picture(world, layout, "Picture", 1);
    auto& name =
        engine::make_text(world, layout, "Name", UiLayout::at(anchor::left, {10, 0}, {54, 11}), "", Color::white());
    name.align = engine::TextAlign::Left;
    layout.set_active(false);
    return layout;
}

engine::GameObject& make_star_panel(engine::World& world, const Assets& assets, engine::GameObject& parent) {
    auto& panel = engine::make_ui_object(world, parent, "StarPanel", UiLayout::fill());
    auto& stars = engine::make_ui_object(world, panel, "Star Mode", UiLayout::fill());
    for (int i = 0; i < 3; ++i)
        engine::make_image(world, stars, "Star" + std::to_string(i + 1),
                           UiLayout::at(anchor::centre, {static_cast<float>(i - 1) * 11, 0}, {9, 9}),
                           assets.sprite("star"));
    stars.set_active(false);
    return panel;
}

}  // namespace

void FormationRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    make_combo_pictures(world, assets, parts);
    engine::GameObject* hud = parts.hud_root.get();
    if (!engine::expect(hud, *parts.log, "the game scene has no hud_root")) return;
    auto& ui = engine::make_ui_object(world, *hud, "Formation UI", UiLayout::at(anchor::top, {0, 12}, bar));
    // Each level load switches it on, which draws the level's formation.
    ui.set_active(false);
    auto& display = ui.add<FormationUIManager>();
    auto& layouts = engine::make_ui_object(world, ui, "Formationpanel", UiLayout::fill());
    make_single_layout(world, layouts);
    make_layout(world, layouts, "Two Combos", 2);
    make_layout(world, layouts, "Three Combos", 3);
    display.Formationpanel = &layouts;
    display.StarPanel = &make_star_panel(world, assets, ui);
    parts.formation = &display;
}

void FormationRig::wire(GameParts& parts) const {
    if (FormationUIManager* display = parts.formation.get()) display->TM = parts.loader;
}

void hide_formation(FormationUIManager& display) {
    display.Deactivate_formationUI_OnLevelComplete();
    if (engine::GameObject* stars = display.StarPanel.get())
        if (engine::GameObject* shown = stars->child(0)) shown->set_active(false);
}

void redraw_formation(FormationUIManager& display) {
    hide_formation(display);
    if (engine::GameObject* layouts = display.Formationpanel.get())
        if (engine::GameObject* single = layouts->child(0))
            if (engine::GameObject* name = single->child(2))
                if (auto* text = name->get<engine::UiText>()) text->text.clear();
    display.game_object().set_active(false);
    display.game_object().set_active(true);
}

}  // namespace game
