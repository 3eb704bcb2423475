/*
 * Builds the level-selection screen in two passes over the shared GameParts. build() makes the
 * canvas, the pages of level buttons, the arrows and the notice for locked taps, and leaves
 * handles to them in parts. wire() then joins them to the save, the menu controls and the level
 * loader, so whatever sets parts.sm, parts.controls and parts.loader has to run before it. A tap
 * on an open level goes from its button to the TileManager and hides the screen; a tap on a locked
 * one lands on the lock's clear face and goes to LockedLevelNotice.
 */
#include "scenes/game/LevelSelectRig.h"

#include <string>

#include "levels/LevelSelectionPanel.h"
#include "levels/SceneOptions.h"
#include "levels/TileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/IconBeforeText.h"
#include "presentation/ShownText.h"
#include "presentation/TextStepsDown.h"
#include "presentation/UiShake.h"
#include "progress/Savemanager.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"
#include "scenes/VisibilityHooks.h"
#include "scenes/game/LockedLevelNotice.h"

namespace game {
namespace {

using engine::Color;
using engine::UiLayout;
namespace anchor = engine::ui_anchor;

using palette::backdrop;
using palette::gold;

constexpr int columns = 3;
// Three cells of 28 and four of 30 fill the 84 by 120 "Pages" area made in build(). A 24 by 28
// button leaves gaps of 4 across and 2 down. Change these together with that area and
// level_buttons_per_page.
constexpr float cell_width = 28, cell_height = 30;
constexpr engine::Vec2 button_size{24, 28};

// The lock laid over a level button: the lock's picture, and over the whole
// button a clear face that takes the taps the locked button cannot, for
// the notice that says which level opens it.
engine::Template lock_template(const Assets& assets, engine::Ref<LockedLevelNotice> notice) {
    engine::Sprite picture = assets.sprite("level_lock");
    // The picture and the notice are captured by value because this function runs later, when a
    // lock is made from the template, and the locals here are gone by then.
    return {"Lock", [picture, notice](engine::GameObject& root) {
                root.add<engine::UiRect>(UiLayout::fill());
                auto& face = root.add<engine::UiImage>(Color{0, 0, 0, 0});
                auto& button = root.add<engine::Button>();
                button.target_graphic = &face;
                engine::ObjectHandle lock = &root;
                button.on_click.add([notice, lock] {
                    // The handles are checked at the tap, since they can outlive their objects.
                    // The lock hangs under the level button, so its parent is the button that
                    // tapped() looks up and shakes.
                    if (notice && lock && lock->parent()) notice->tapped(*lock->parent());
                });
                auto& image = engine::make_image(root.world(), root, "Picture",
                                                 UiLayout::at(anchor::centre, {0, 2}, {7, 9}), picture);
                image.native_size = true;
                image.raycast_target = false;
            }};
}

// A level button: its bottle picture on the button object; child 0 holds
// the level's number (child 0) and the star holder (child 1) with three
// hidden stars.
engine::Button& make_level_button(engine::World& world, const Assets& assets, engine::GameObject& page, int level,
                                  int slot) {
    // Column 1 is the page's centre line. Slot 7 gives 7 % 3 - 1 = 0 and 7 / 3 = 2, so it stands
    // at x 0, y 60: the middle of the third row.
    const float x = static_cast<float>(slot % columns - 1) * cell_width;
    const float y = static_cast<float>(slot / columns) * cell_height;
    auto& object = engine::make_ui_object(world, page, "Level " + std::to_string(level + 1),
                                          UiLayout::at(anchor::top, {x, y}, button_size));
    auto& picture = object.add<engine::UiImage>(assets.sprite("level_bottle"));
    picture.native_size = true;
    auto& button = object.add<engine::Button>();
    button.target_graphic = &picture;
    // LockedLevelNotice::tapped looks for this on the button; without it a locked tap shows the
    // line but shakes nothing.
    object.add<UiShake>();

    // Creation order gives the child positions described above, so Content stays the first child
    // made here, and Number is made before Stars.
    auto& content = engine::make_ui_object(world, object, "Content", UiLayout::fill());
    auto& number = engine::make_text(world, content, "Number", UiLayout::at(anchor::top, {0, 0}, {24, 7}),
                                     std::to_string(level + 1), Color::white());
    // The number and the stars take no taps, which leaves a press on them to the bottle picture
    // behind.
    number.raycast_target = false;
    auto& stars = engine::make_ui_object(world, content, "Stars", UiLayout::at(anchor::bottom, {0, 0}, {23, 9}));
    for (int s = 0; s < 3; ++s) {
        // Left edges at 0, 8 and 16 with a width of 7 end at 23, exactly the holder's width.
        auto& star = engine::make_image(world, stars, "Star" + std::to_string(s + 1),
                                        UiLayout::at(anchor::left, {static_cast<float>(s * 8), 0}, {7, 9}),
                                        assets.sprite("star"));
        star.raycast_target = false;
        star.game_object().set_active(false);
    }
    return button;
}

engine::Button& make_arrow(engine::World& world, engine::GameObject& parent, const char* name, float x,
                           const char* label) {
    return engine::make_button(world, parent, name, UiLayout::at(anchor::bottom, {x, -6}, {16, 12}), label,
                               palette::gold_button());
}

}  // namespace

void LevelSelectRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& canvas = engine::make_canvas(world, "Level Select Canvas", 20);
    auto& screen =
        engine::make_panel(world, canvas.game_object(), "LevelSelectScreen", UiLayout::fill(), backdrop).game_object();
    parts.select_screen = &screen;
    // The balance after its coin and the stars earned after theirs, along
    // the top. The star steps aside for a balance long enough to reach it.
    auto& coin_icon = engine::make_image(world, screen, "Coin Icon", UiLayout::at(anchor::top_left, {1, 2}, {7, 7}),
                                         assets.sprite("coin_icon"));
    coin_icon.raycast_target = false;
    auto& coins =
        engine::make_text(world, screen, "TotalCoinText", UiLayout::at(anchor::top_left, {9, 2}, {50, 8}), "0", gold);
    coins.align = engine::TextAlign::Left;
    parts.select_coin_text = &coins;
    auto& stars = engine::make_text(world, screen, "StarText", UiLayout::at(anchor::top_right, {-3, 2}, {50, 8}),
                                    "0/180", Color::white());
    stars.align = engine::TextAlign::Right;
    parts.select_star_text = &stars;
    // A balance too long for both on one line (nine digits or more beside
    // 100/180 or more on the narrowest screen) sends the star count down to
    // the title's row, the only one free there: the title makes way.
    auto& steps_down = stars.game_object().add<TextStepsDown>();
    steps_down.clear_of = &coins;
    // The same inset of 3 from the right as the usual place, but at y 11 instead of 2, which is
    // the title's row.
    steps_down.below = UiLayout::at(anchor::top_right, {-3, 11}, {50, 8});
    auto& star_icon = engine::make_image(world, screen, "Star Icon", UiLayout::at(anchor::top_right, {-3, 2}, {7, 7}),
                                         assets.sprite("star_icon"));
    star_icon.raycast_target = false;
    // The icon is laid at the same right-hand spot as the count, so it relies on this component to
    // stand before the text and clear of the coins.
    auto& beside = star_icon.game_object().add<IconBeforeText>();
    beside.text = &stars;
    beside.clear_of = &coins;
    auto& title = engine::make_text(world, screen, "Title", UiLayout::at(anchor::top, {0, 11}, {90, 10}), "", gold);
    show_said(title, "levels.title");
    // Set only now because the title does not exist when steps_down is added.
    steps_down.makes_way = &title.game_object();

    auto& pages = engine::make_ui_object(world, screen, "Pages", UiLayout::at(anchor::top, {0, 24}, {84, 120}));
    // Rounds up: 60 levels make (60 + 11) / 12 = 5 pages and 61 make 6. With no levels there is
    // still one empty page, so the panel's page limit is never 0.
    const int page_count = level_count_ > 0 ? (level_count_ + level_buttons_per_page - 1) / level_buttons_per_page : 1;
    for (int p = 0; p < page_count; ++p) {
        auto& page = engine::make_ui_object(world, pages, "Page " + std::to_string(p + 1), UiLayout::fill());
        for (int slot = 0; slot < level_buttons_per_page; ++slot) {
            const int level = p * level_buttons_per_page + slot;
            // The last page may be partly filled: with 61 levels it holds one button.
            if (level >= level_count_) break;
            // Added in level order, because wire() takes a button's index in this list as the
            // level it loads.
            parts.level_buttons.emplace_back(&make_level_button(world, assets, page, level, slot));
        }
    }

    auto& panel = pages.add<LevelSelectionPanel>();
    panel.Levelpanellimit = page_count;
    auto& notice = screen.add<LockedLevelNotice>();
    notice.panel = &panel;
    notice.text =
        &engine::make_text(world, screen, "Locked Notice", UiLayout::at(anchor::top, {0, 138}, {104, 7}), "", gold);
    // The notice has to exist before this, since each lock made from the template carries a
    // reference to it.
    panel.lockimg = lock_template(assets, &notice);
    panel.LevelCompletedBottleSprite = assets.sprite("level_bottle_done");
    parts.select_panel = &panel;

    panel.LevelCountText = &engine::make_text(world, screen, "Page Counter",
                                              UiLayout::at(anchor::bottom, {0, -8}, {30, 8}), "", Color::white());
    // The arrows are 16 wide and centred 30 to each side, so their inner edges are at 22, clear of
    // the page counter, which reaches 15.
    auto& previous = make_arrow(world, screen, "Previous Page", -30, "<");
    previous.on_click.add(on(panel, [](LevelSelectionPanel& l) { l.OnClickPreviousPanel(); }));
    auto& next = make_arrow(world, screen, "Next Page", 30, ">");
    next.on_click.add(on(panel, [](LevelSelectionPanel& l) { l.OnClickNextPanel(); }));
    // Back to the menu; Escape and a pad's B press it too.
    auto& back = engine::make_button(world, screen, "Back to Menu", UiLayout::at(anchor::top_left, {2, 11}, {11, 9}),
                                     "<", palette::gold_button());
    back.shortcut = engine::ButtonShortcut::Close;
    parts.select_back_button = &back;
}

void LevelSelectRig::wire(GameParts& parts) const {
    with([](LevelSelectionPanel& panel, Savemanager& sm) { panel.SM = &sm; }, parts.select_panel, parts.sm);
    with([](engine::Button& back,
            SceneOptions& options) { back.on_click.add(on(options, [](SceneOptions& s) { s.StartGame(false); })); },
         parts.select_back_button, parts.controls.scene_options);
    // The screen opens on the page of the newest level open to play.
    if (engine::GameObject* screen = parts.select_screen.get())
        with(
            [screen](LevelSelectionPanel& panel, Savemanager& sm) {
                engine::Ref<Savemanager> save = &sm;
                // Runs each time the screen comes into view, not once at wiring, so progress made
                // since the last visit moves both the page and the focus.
                screen->add<VisibilityHooks>().shown.add(on(panel, [save](LevelSelectionPanel& p) {
                    if (!save) return;
                    p.show_page_of(save->mysavedata.Levelunlocked);
                    // Keys and pads start on the newest open level.
                    const auto& buttons = p.level_buttons();
                    // Sets the flag on every button, false as well as true, so the mark from an
                    // earlier visit is cleared. Levelunlocked counts from 0: 4 marks the button
                    // labelled 5. The min() keeps a value past the end on the last button, so 60
                    // with 60 buttons marks index 59.
                    for (std::size_t i = 0; i < buttons.size(); ++i)
                        if (engine::Button* b = buttons[i] ? buttons[i]->get<engine::Button>() : nullptr)
                            b->preferred_focus =
                                static_cast<int>(i) ==
                                std::min<int>(save->mysavedata.Levelunlocked, static_cast<int>(buttons.size()) - 1);
                }));
            },
            parts.select_panel, parts.sm);
    TileManager* loader = parts.loader.get();
    // Without a loader the level buttons get no action; the wiring above is already done and
    // stays.
    if (!engine::expect(loader, *parts.log, "the game scene has no TileManager")) return;
    const engine::ObjectHandle screen = parts.select_screen;
    for (std::size_t level = 0; level < parts.level_buttons.size(); ++level) {
        engine::Button* button = parts.level_buttons[level].get();
        if (!button) continue;
        // The level is chosen before the load that uses the choice. Both the index and the screen
        // handle are copied in, since the loop is long over when a tap comes.
        button->on_click.add(on(*loader, [screen, level](TileManager& t) {
            t.OnClick_LeveltoLoad(static_cast<int>(level));
            t.LoadLevel_ByIndex();
            if (screen) screen->set_active(false);
        }));
    }
}

}  // namespace game
