// Every panel of the game scene drawn on every shape of screen the game
// supports, from a 9:21 phone held upright to a 16:9 screen and a 4:3
// desktop (and a phone whose notch and gesture bar take part of it): no text
// or icon may leave its panel, stick out past a panel over it, leave the
// screen's safe area, overlap another, or stand on the lanes.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "levels/LevelDatacontainer.h"
#include "levels/LevelGeometry.h"
#include "levels/SceneIndices.h"
#include "levels/TileManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiText.h"
#include "presentation/GameTexts.h"
#include "progress/Savemanager.h"
#include "progress/ShopUIManager.h"
#include "scenes/game/HudRig.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr int last_level = 9;  // level 10: seven lanes, three combos, two hearts

// "Box": a tutorial panel's box; "Panel": a prompt's (the rating prompt's); each over a dimmer.
const std::set<std::string> panel_names{"LevelCompletePanel", "GameOverPanel", "PausePanel", "LevelSelectScreen",
                                        "ShopScreen",         "RewardPanel",   "Box",        "Panel",
                                        "Options Menu"};
// Pictures of the play field that stand beside the lanes, among the HUD.
const char* const field_icons[] = {"Near End Warning",
                                   "Current Bottle",
                                   "Current Bottle Slot",
                                   "Next Bottle",
                                   "Next Bottle Slot",
                                   "Slot0",
                                   "Slot1",
                                   "Slot2"};

// A drawn thing and its place in art pixels. The object is only pointed to, so boxes are gathered
// anew for each check and not kept while the scene changes.
struct Box {
    const engine::GameObject* object;
    engine::IntRect rect;
};

// Boxes that merely touch do not overlap: one at x 0 with width 10 and one at x 10 give 10 < 10,
// which is false.
bool overlap(const engine::IntRect& a, const engine::IntRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Shared edges count as inside: at x 91 in a frame 101 wide, a width of 10 fits (101 <= 101) and
// 11 does not.
bool inside(const engine::IntRect& a, const engine::IntRect& outer) {
    return a.x >= outer.x && a.y >= outer.y && a.x + a.width <= outer.x + outer.width &&
           a.y + a.height <= outer.y + outer.height;
}

bool is_ancestor(const engine::GameObject* a, const engine::GameObject* of) {
    for (const engine::GameObject* o = of->parent(); o; o = o->parent())
        if (o == a) return true;
    return false;
}

// The nearest panel around an object, never the object itself. A panel inside another one
// therefore belongs to the outer one, and a panel with none around it gives null, like the HUD.
const engine::GameObject* panel_of(const engine::GameObject* o) {
    for (const engine::GameObject* p = o->parent(); p; p = p->parent())
        if (panel_names.count(p->name())) return p;
    return nullptr;
}

std::string path_of(const engine::GameObject* o) {
    std::string path = o->name();
    for (const engine::GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

std::string describe(const Box& b) {
    std::ostringstream out;
    out << path_of(b.object) << " [" << b.rect.x << "," << b.rect.y << " " << b.rect.width << "x" << b.rect.height
        << "]";
    return out.str();
}

struct Shape {
    const char* name;
    int width, height;
    engine::Insets safe;
    int art_width;  // what the camera must leave across
};

// 810 x 1440 is the narrowest art the scenes are laid out for (101 pixels
// across); taller phones keep that width and get taller art.
const Shape shapes[] = {
    {"9x21", 1080, 2520, {}, 108},
    {"phone_390x844", 390, 844, {}, 130},
    {"phone_1170x2532", 1170, 2532, {}, 106},
    {"notched_phone_1170x2532", 1170, 2532, {0, 141, 0, 102}, 106},
    {"phone_1080x2340", 1080, 2340, {}, 108},
    {"9x16_narrowest", 810, 1440, {}, 101},
    {"9x16", 1080, 1920, {}, 108},
    {"3x4", 768, 1024, {}, 153},
    {"16x9", 1920, 1080, {}, 320},
    {"16x9_landscape_notch", 2400, 1080, {120, 0, 120, 0}, 400},
    {"4x3", 1024, 768, {}, 256},
};

const Shape& narrowest = shapes[5];

// The checks of a screen, and the screens to check, on `shape`.
class LayoutChecks : public GameSceneFixture {
protected:
    // The level-failed panel as a player sees it, its Watch button included.
    LayoutChecks() {
        content.watch_attempt = [] {};
    }

    void use_shape(const Shape& s) {
        shape = s;
        screen_width = s.width;
        screen_height = s.height;
        world.set_safe_insets(s.safe);
    }

    // The open lanes in art pixels (a closed lane is not drawn).
    std::vector<engine::IntRect> open_lanes() {
        const engine::ArtView view = camera().art_view();
        const float half = level_geometry::lane_width * 0.5f;
        std::vector<engine::IntRect> lanes;
        for (int lane = 1; lane <= level_geometry::lane_count; ++lane) {
            const engine::GameObject* o = world.find_by_name("Lane" + std::to_string(lane));
            if (!o || !o->active_in_hierarchy()) continue;
            const float x = level_geometry::lane_x(lane);
            const engine::Vec2 top_left = view.to_art({x - half, level_geometry::lane_top});
            const engine::Vec2 bottom_right = view.to_art({x + half, level_geometry::lane_bottom});
            const int left = engine::ArtView::snap(top_left.x), top = engine::ArtView::snap(top_left.y);
            lanes.push_back(
                {left, top, engine::ArtView::snap(bottom_right.x) - left, engine::ArtView::snap(bottom_right.y) - top});
        }
        return lanes;
    }

    // The level's number and, but on seven-lane levels, its formation stand
    // at the top of the lanes, over them when the screen has no rows to spare
    // above them.
    static bool over_the_lanes_by_design(const engine::GameObject* o) {
        for (; o; o = o->parent())
            if (o->name() == "Level Number" || o->name() == "Formation UI") return true;
        return false;
    }

    // What is on the screen now: the graphics of every canvas (the fading
    // cover aside) and the field's side pictures.
    std::vector<Box> boxes() {
        // Lets a change made just before, such as a bare set_active(), reach the screen before
        // anything is measured.
        run(1);
        std::vector<Box> out;
        for (engine::Canvas* canvas : world.find_all<engine::Canvas>()) {
            if (canvas->game_object().name() == "Transition Canvas") continue;
            // Either alpha at 0 makes a graphic invisible, and what can't be seen can't be a
            // fault.
            for (const auto& g : canvas->drawn_graphics())
                if (g.alpha > 0 && g.graphic->color.a > 0) out.push_back({g.object, g.rect});
        }
        const engine::ArtView view = camera().art_view();
        for (const char* name : field_icons)
            if (engine::GameObject* o = world.find_by_name(name))
                if (auto* r = o->get<engine::SpriteRenderer>(); r && r->enabled())
                    out.push_back({o, r->art_rect(view)});
        // Sprites have been converted with the camera's art view, so they share one coordinate
        // system with the canvas graphics.
        return out;
    }

    // The faults of the screen as it is now, one line each.
    std::vector<std::string> faults() {
        const std::vector<Box> all = boxes();
        EXPECT_EQ(camera().render_width(), shape.art_width);
        // Whole art pixels, the same scale both ways, and no more than one
        // art pixel of the screen left over on either axis.
        const engine::IntRect shown = camera().pixel_rect();
        const int scale = shown.width / camera().render_width();
        EXPECT_EQ(shown.width, camera().render_width() * scale);
        EXPECT_EQ(shown.height, camera().render_height() * scale);
        EXPECT_LT(screen_width - shown.width, scale);
        EXPECT_LE(screen_height - shown.height, std::max(2 * scale, screen_height - 180 * scale));
        const engine::IntRect frame = world.find_first<engine::Canvas>()->layout_rect();
        const std::vector<engine::IntRect> lanes = open_lanes();
        std::vector<Box> panels;
        for (const Box& b : all)
            if (panel_names.count(b.object->name())) panels.push_back(b);
        const bool full_screen_panel =
            std::any_of(panels.begin(), panels.end(), [&](const Box& p) { return inside(frame, p.rect); });
        std::vector<std::string> found;
        std::vector<Box> checked;
        for (const Box& b : all) {
            // A button's label stands within its button.
            if (const engine::GameObject* parent = b.object->parent(); parent && parent->get<engine::Button>() &&
                                                                       b.object->get<engine::UiText>() &&
                                                                       !inside(b.rect, engine::ui_rect_of(*parent)))
                found.push_back(describe(b) + " leaves its button");
            const engine::GameObject* panel = panel_of(b.object);
            if (!panel && full_screen_panel && !panel_names.count(b.object->name())) continue;  // hidden under it
            // A dimmer over the whole screen lies between the field and a panel.
            if (!panel && !panel_names.count(b.object->name()) && inside(frame, b.rect)) continue;
            checked.push_back(b);
            if (panel) {
                const auto p =
                    std::find_if(panels.begin(), panels.end(), [&](const Box& q) { return q.object == panel; });
                if (p != panels.end() && !inside(b.rect, p->rect)) found.push_back(describe(b) + " leaves its panel");
                continue;
            }
            if (!inside(b.rect, frame)) found.push_back(describe(b) + " leaves the screen");
            if (!panel_names.count(b.object->name()) && !over_the_lanes_by_design(b.object))
                for (const engine::IntRect& lane : lanes)
                    if (overlap(b.rect, lane)) found.push_back(describe(b) + " stands on a lane");
            // The field's own pictures lie under a panel with the rest of the field.
            if (panel_names.count(b.object->name()) || !b.object->get<engine::UiGraphic>()) continue;
            for (const Box& p : panels)
                if (overlap(b.rect, p.rect)) found.push_back(describe(b) + " sticks out past " + p.object->name());
        }
        for (const std::string& o : overlaps(checked)) found.push_back(o);
        return found;
    }

    // Two items of one panel, or of the HUD, that cover each other.
    static std::vector<std::string> overlaps(const std::vector<Box>& boxes) {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                if (panel_of(a.object) != panel_of(b.object)) continue;
                if (panel_names.count(a.object->name()) || panel_names.count(b.object->name())) continue;
                if (is_ancestor(a.object, b.object) || is_ancestor(b.object, a.object)) continue;
                if (overlap(a.rect, b.rect)) found.push_back(describe(a) + " overlaps " + describe(b));
            }
        return found;
    }

    void expect_fits(const std::string& state) {
        std::vector<std::string> found = faults();
        std::erase_if(found, [&](const std::string& fault) {
            for (const std::string& path : excused)
                if (fault.starts_with(path + " [") || fault.find(" " + path + " [") != std::string::npos) return true;
            return false;
        });
        std::string all;
        for (const auto& f : found) all += "\n  " + f;
        EXPECT_TRUE(found.empty()) << state << ":" << all;
    }
    // Texts whose faults are known and not counted (the objects' paths).
    std::vector<std::string> excused;

    void click(const char* button_path) {
        engine::GameObject* o = world.find_by_name(button_path, true);
        ASSERT_NE(o, nullptr) << button_path;
        o->get<engine::Button>()->click();
        run(1);
    }
    void lose(Gamemanager::LossReason why) {
        gm().SetGameOver(why);
        // The panel opens a while after the loss; 0.6 seconds are 36 frames.
        run_seconds(0.6);
        ASSERT_TRUE(world.find_by_name("GameOverPanel", true)->active_self());
    }
    void leave_game_over() {
        gm().UnsetGameOver();
        // No index is chosen first, so the loader uses the one it already holds. The next state
        // then starts from a freshly loaded level.
        world.find_first<TileManager>()->LoadLevel_ByIndex();
        run_seconds(0.5);
    }
    Savemanager& save() { return *world.find_first<Savemanager>(); }

    void every_panel_fits();
    void the_level_selection_and_the_shop_fit();
    void every_tutorial_panel_and_the_rating_prompt_fit();
    void the_score_rows_fit_the_complete_panel();

    Shape shape = narrowest;
};

void LayoutChecks::every_panel_fits() {
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", last_level);
    run_seconds(0.5);
    // The near-end warning, as it shows while the formation is near the line.
    world.find_by_name("Near End Warning")->get<engine::SpriteRenderer>()->set_enabled(true);
    expect_fits("playing");

    world.find_by_name("Pause Button", true)->get<engine::Button>()->click();
    run(1);
    ASSERT_TRUE(world.find_by_name("PausePanel", true)->active_self());
    expect_fits("paused");
    click("Options Button");
    ASSERT_TRUE(world.find_by_name("Options Menu", true)->active_in_hierarchy());
    // The options stand over the dimmed field and HUD, which are not theirs to fit.
    engine::GameObject* hud = world.find_by_name("HUD Canvas");
    hud->set_active(false);
    expect_fits("the options");
    hud->set_active(true);
    world.find_by_name("Options Menu", true)->find_child("Close Button")->get<engine::Button>()->click();
    run(1);
    gm().OnClickUNPause();
    run(1);

    for (auto why :
         {Gamemanager::LossReason::EndLine, Gamemanager::LossReason::OutOfHearts, Gamemanager::LossReason::NoTargets}) {
        lose(why);
        expect_fits("lost, reason " + std::to_string(static_cast<int>(why)));
        // What a level with no hearts to use says instead.
        show_said(*world.find_by_name("GameOverPanel", true)->find_child("Hint")->get<engine::UiText>(),
                  loss_hint(why, false));
        expect_fits("lost with no hearts to use, reason " + std::to_string(static_cast<int>(why)));
        leave_game_over();
    }
    // A combo out of reach is named: green is the longest.
    lose(Gamemanager::LossReason::ComboOutOfReach);
    show_said(*world.find_by_name("GameOverPanel", true)->find_child("Hint")->get<engine::UiText>(),
              loss_hint(Gamemanager::LossReason::ComboOutOfReach, true, 2));
    expect_fits("lost, a combo out of reach");
    leave_game_over();
    // The skip offer, with its price and without the coins for it.
    for (std::int32_t coins : {2000000000, 0}) {
        save().mysavedata.Coins = coins;
        save().mysavedata.LevelSkipCoinMultiplier = 9;
        lose(Gamemanager::LossReason::EndLine);
        ASSERT_TRUE(world.find_by_name("SkipLevel", true)->active_self());
        expect_fits("the skip offer with " + std::to_string(coins) + " coins");
        leave_game_over();
    }

    save().mysavedata.Coins = 0;
    gm().HasMysterybottle = true;
    gm().SetLevelComplete();
    run_seconds(0.5);
    ASSERT_TRUE(world.find_by_name("LevelCompletePanel", true)->active_self());
    expect_fits("level complete with a mystery bottle");
    click("Mystery Bottle Button");
    run_seconds(1);
    ASSERT_TRUE(world.find_by_name("RewardPanel", true)->active_self());
    expect_fits("its reward");
    click("OK Button");
    expect_fits("level complete");
}

void LayoutChecks::the_level_selection_and_the_shop_fit() {
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", -1);
    // The longest balance and every star earned (180/180).
    save().mysavedata.Coins = 2147483647;
    save().mysavedata.Levelunlocked = 60;
    save().mysavedata.CurrentLevelStars = std::vector<std::int32_t>(60, 3);
    world.find_by_name("LevelSelectScreen", true)->set_active(false);
    run(1);
    world.find_by_name("LevelSelectScreen", true)->set_active(true);  // shown again with the new balance
    expect_fits("level selection");
    // A short balance leaves room again: the count goes back beside it and
    // the title shows.
    save().mysavedata.Coins = 5;
    world.find_by_name("LevelSelectScreen", true)->set_active(false);
    run(1);
    world.find_by_name("LevelSelectScreen", true)->set_active(true);
    run(1);
    expect_fits("level selection, a short balance");
    EXPECT_TRUE(world.find_by_name("LevelSelectScreen", true)->find_child("Title")->active_self());
    EXPECT_EQ(engine::ui_rect_of(*world.find_by_name("StarText", true)).y,
              engine::ui_rect_of(*world.find_by_name("TotalCoinText", true)).y);
    save().mysavedata.Coins = 2147483647;

    click("Chest Button");
    expect_fits("the chest's reward");
    click("OK Button");
    expect_fits("the chest's countdown");

    save().mysavedata.ChickenCoins = save().mysavedata.RabitCoins = 99;
    click("Shop Button");
    for (int page = 0; page < 10; ++page) {
        expect_fits("shop page " + std::to_string(page + 1));
        click("Next Item");
    }
    save().mysavedata.Coins = 0;
    click("Next Item");
    world.find_first<ShopUIManager>()->item_button(1)->get<engine::Button>()->click();
    run(1);
    expect_fits("the shop's shortage");
}

void LayoutChecks::every_tutorial_panel_and_the_rating_prompt_fit() {
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", 0);
    ASSERT_FALSE(content.tutorials.panels.empty());
    for (const auto& spec : content.tutorials.panels) {
        engine::GameObject* panel = world.find_by_name(spec.name, true);
        ASSERT_NE(panel, nullptr) << spec.name;
        panel->set_active(true);
        expect_fits(spec.name);
        panel->set_active(false);
    }
    world.find_by_name("RatingsPanel", true)->set_active(true);
    expect_fits("rating prompt");
}

// The level-complete panel's score rows on a one-, two- and three-combo
// level, a fixed score and star mode, with counts and scores as long as a
// level may make them.
void LayoutChecks::the_score_rows_fit_the_complete_panel() {
    content.show_tutorials = false;
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", 0);
    TileManager& tiles = *world.find_first<TileManager>();
    const struct {
        int level;  // a shipped level of that formation
        const char* what;
    } levels[] = {
        {16, "one combo"}, {24, "two combos"}, {30, "three combos"}, {15, "a fixed score"}, {17, "star mode"}};
    for (const auto& l : levels) {
        tiles.currentLevel_toLoad = l.level;
        tiles.LoadLevel_ByIndex();
        run_seconds(0.5);
        auto* record = tiles.Level[static_cast<std::size_t>(l.level)]->get<LevelDatacontainer>();
        for (std::int32_t* count : {&record->_Combo1count, &record->_Combo2count, &record->_Combo3count})
            if (*count > 0) *count = 99;
        record->_Combo1Score = record->_Combo2Score = record->_Combo3Score = 9999;
        record->FakeComboScore = 2147483647;
        gm().SetLevelComplete();
        run_seconds(1.5);
        ASSERT_TRUE(world.find_by_name("LevelCompletePanel", true)->active_self()) << l.what;
        expect_fits(std::string("level complete, ") + l.what);
        gm().SetisRetrying(true);  // no next level: the loop chooses the next one
        gm().UnsetLevelComplete();
        run_seconds(0.5);
    }
}

class GameSceneLayout : public LayoutChecks, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override { use_shape(GetParam()); }
};

TEST_P(GameSceneLayout, EveryPanelFits) {
    every_panel_fits();
}
TEST_P(GameSceneLayout, TheLevelSelectionAndTheShopFit) {
    the_level_selection_and_the_shop_fit();
}
TEST_P(GameSceneLayout, EveryTutorialPanelAndTheRatingPromptFit) {
    every_tutorial_panel_and_the_rating_prompt_fit();
}
TEST_P(GameSceneLayout, TheScoreRowsFitTheCompletePanel) {
    the_score_rows_fit_the_complete_panel();
}

// On every shipped seven-lane level nothing of the HUD but the level's
// number stands on a lane: the counters, the formation and the star panel
// keep to the sides, where the targets of the lanes' top rows stay in view;
// and nothing of the HUD covers another, even with two-digit counts.
TEST_P(GameSceneLayout, NothingStandsOnTheLanesOfASevenLaneLevel) {
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", 0);
    TileManager& tiles = *world.find_first<TileManager>();
    int seen = 0;
    for (int i = 0; i < static_cast<int>(tiles.Level.size()); ++i) {
        const engine::GameObject* level = tiles.Level[static_cast<std::size_t>(i)].get();
        const LevelDatacontainer* record = level ? level->get<LevelDatacontainer>() : nullptr;
        if (!record || record->activelanes != Activelanes::Seven) continue;
        ++seen;
        tiles.currentLevel_toLoad = i;
        tiles.LoadLevel_ByIndex();
        run_seconds(0.5);
        world.find_by_name("Near End Warning")->get<engine::SpriteRenderer>()->set_enabled(true);
        const std::vector<engine::IntRect> lanes = open_lanes();
        ASSERT_EQ(lanes.size(), 7u) << "level " << i + 1;
        // Counts of two digits, as a level asking for ten or more shows them:
        // made and asked ("10/12", three lines in the column) beside up to
        // one other counter; with all three shown, two digits asked ("9/12",
        // two lines), as three counts of three lines each do not fit the
        // narrowest screen's column above the near-end warning.
        const char* const counters[] = {"RedComboText", "GreenComboText", "BlueComboText"};
        int shown = 0;
        for (const char* counter : counters) shown += world.find_by_name(counter, true)->active_in_hierarchy() ? 1 : 0;
        for (const char* counter : counters)
            world.find_by_name(counter, true)->get<engine::UiText>()->text = shown == 3 ? "9/12" : "10/12";
        std::string found;
        std::vector<Box> hud;
        for (const Box& b : boxes()) {
            if (panel_of(b.object) || panel_names.count(b.object->name())) continue;
            hud.push_back(b);
            if (b.object->name() == "Level Number") continue;
            for (const engine::IntRect& lane : lanes)
                if (overlap(b.rect, lane)) {
                    found += "\n  " + describe(b) + " stands on a lane";
                    break;
                }
        }
        for (const std::string& o : overlaps(hud)) found += "\n  " + o;
        EXPECT_TRUE(found.empty()) << "level " << i + 1 << ":" << found;
    }
    EXPECT_GT(seen, 30) << "the shipped levels from 17 on have seven lanes";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameSceneLayout, ::testing::ValuesIn(shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// A language no one speaks, made from English to find what a longer one
// would break: every word 40% longer (at least one letter more), its
// letters accented where they can be; placeholders as they are.
std::string pseudo_text(const std::string& english) {
    static const std::map<char, const char*> accented{{'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"},
                                                      {'A', "Å"}, {'E', "É"}, {'O', "Ö"}, {'c', "ç"}, {'n', "ñ"},
                                                      {'y', "ý"}, {'s', "š"}, {'z', "ž"}, {'C', "Č"}, {'S', "Š"}};
    auto accent = [&](char c) { return accented.count(c) ? std::string(accented.at(c)) : std::string(1, c); };
    auto letters_of = [&](std::string_view word) {
        // The word's own letters again, round, until it is 40% longer,
        // before the punctuation that ends it.
        std::size_t letters = word.size();
        while (letters > 0 && !std::isalnum(static_cast<unsigned char>(word[letters - 1]))) --letters;
        std::string out;
        for (char c : word.substr(0, letters)) out += accent(c);
        const std::size_t more = (word.size() * 2 + 4) / 5;
        for (std::size_t i = 0; i < more; ++i)
            out += accent(static_cast<char>(std::tolower(static_cast<unsigned char>(word[i % word.size()]))));
        for (char c : word.substr(letters)) out += c;
        return out;
    };
    std::string out;
    std::size_t i = 0;
    while (i < english.size()) {
        if (english[i] == ' ' || english[i] == '\n') {
            out += english[i++];
            continue;
        }
        if (english[i] == '{') {
            const std::size_t close = english.find('}', i);
            if (close != std::string::npos) {
                out += english.substr(i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        const std::size_t end = std::min(english.find_first_of(" \n{", i), english.size());
        out += letters_of(std::string_view(english).substr(i, end - i));
        i = end;
    }
    return out;
}

constexpr const char* pseudo_language = "pseudo";

// Where the pseudo language does not fit yet: one pixel font size and
// panels sized for the shipped texts; tutorials wrap and grow, and button
// labels condense, but these neither wrap nor grow. A shipped translation
// must fit these by being short; any other text the pseudo language pushes
// out fails.
const char* const too_long_at_40_percent[] = {
    "HUD Canvas/Formation UI/Formationpanel/One Combo/Name",
    "HUD Canvas/GameOverPanel/Hint",
    "HUD Canvas/GameOverPanel/SkipLevel/Skip Price",
    "HUD Canvas/GameOverPanel/Title",
    "HUD Canvas/LevelCompletePanel/Coins Label",
    // "Š" of its label: the accent over the cap line rises into the coin
    // count's descender rows, 10 pixels above.
    "HUD Canvas/LevelCompletePanel/Score Label",
    "HUD Canvas/LevelCompletePanel/Title",
    "HUD Canvas/LevelCompletePanel/Total Row/Total Label",  // beside a ten-digit total
    "HUD Canvas/PausePanel/Options Button/Text",
    "Level Select Canvas/LevelSelectScreen/Shop Button/Text",
    "Level Select Canvas/LevelSelectScreen/Title",
    "Options Canvas/Options Menu/Data Switch/Text",
    "Options Canvas/Options Menu/Export progress Button/Text",
    "Options Canvas/Options Menu/Import progress Button/Text",
    "Options Canvas/Options Menu/Reset progress Button/Text",
    "Options Canvas/Options Menu/Vibration Label",
    "RatingsPanel/Dimmer/Panel/Message",
    "RatingsPanel/Dimmer/Panel/Title",
    "Shop Canvas/ShopScreen/Shortage Text",
};

// The narrowest screen in each language the game ships, and in the pseudo one.
class GameSceneLayoutInEveryLanguage : public LayoutChecks, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        use_shape(narrowest);
        std::vector<std::string> errors;
        texts.emplace(load_game_texts(engine::AssetFolder::scan(fs::path(BL_SOURCE_DIR) / "assets"), errors));
        if (GetParam() == pseudo_language) {
            engine::TextTableFile pseudo{"Pséüdö", {}};
            for (const auto& [key, text] : built_in_english()) pseudo.texts[key] = pseudo_text(text);
            texts->add(pseudo_language, std::move(pseudo));
        }
        ASSERT_TRUE(texts->set_language(GetParam()));
        world.services().texts = &*texts;
        if (GetParam() == pseudo_language)
            excused.assign(std::begin(too_long_at_40_percent), std::end(too_long_at_40_percent));
    }
    std::optional<engine::Texts> texts;
};

TEST(PseudoLanguage, EveryWordIsAccentedAndLongerWithItsPlaceholdersKept) {
    EXPECT_EQ(pseudo_text("Level {level}"), "Lévéllé {level}");
    EXPECT_EQ(pseudo_text("OK"), "ÖKö");
    EXPECT_EQ(pseudo_text("Need {amount} More!"), "Néédñé {amount} Mörémö!");
    EXPECT_EQ(pseudo_text(""), "");
}

TEST_P(GameSceneLayoutInEveryLanguage, EveryPanelFits) {
    every_panel_fits();
}
// The menu scene's buttons, the quit question's among them: each label
// within its button.
TEST_P(GameSceneLayoutInEveryLanguage, TheMenusButtonsHoldTheirLabels) {
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", -1);
    world.load_scene_now(menu_scene);
    run(2);
    if (engine::GameObject* prompt = world.find_by_name("Quit Prompt", true)) prompt->set_active(true);
    run(1);
    std::size_t labels = 0;
    for (engine::Canvas* canvas : world.find_all<engine::Canvas>())
        for (const auto& g : canvas->drawn_graphics()) {
            engine::GameObject* parent = g.object->parent();
            if (!parent || !parent->get<engine::Button>() || !g.object->get<engine::UiText>()) continue;
            ++labels;
            if (std::find(excused.begin(), excused.end(), path_of(g.object)) != excused.end()) continue;
            const engine::IntRect button = engine::ui_rect_of(*parent);
            EXPECT_TRUE(inside(g.rect, button)) << describe({g.object, g.rect}) << " leaves its button";
        }
    EXPECT_GE(labels, 4u);  // Play, Options, Yes, No at least
}

TEST_P(GameSceneLayoutInEveryLanguage, TheLevelSelectionAndTheShopFit) {
    the_level_selection_and_the_shop_fit();
}
TEST_P(GameSceneLayoutInEveryLanguage, EveryTutorialPanelAndTheRatingPromptFit) {
    every_tutorial_panel_and_the_rating_prompt_fit();
}
TEST_P(GameSceneLayoutInEveryLanguage, TheScoreRowsFitTheCompletePanel) {
    the_score_rows_fit_the_complete_panel();
}

TEST_F(LayoutChecks, TheTextsThePseudoLanguageIsExcusedAreTheScenesOwn) {
    open(fs::path(BL_SOURCE_DIR) / "assets/levels", last_level);
    std::set<std::string> paths;
    for (engine::UiText* t : world.find_all<engine::UiText>(true)) paths.insert(path_of(&t->game_object()));
    world.load_scene_now(menu_scene);
    for (engine::UiText* t : world.find_all<engine::UiText>(true)) paths.insert(path_of(&t->game_object()));
    for (const std::string path : too_long_at_40_percent)
        EXPECT_TRUE(paths.count(path)) << path << " is no text of the game";
}

INSTANTIATE_TEST_SUITE_P(Languages, GameSceneLayoutInEveryLanguage,
                         ::testing::Values("en", "de", "fr", "es", "pt-BR", "pl", "ru", pseudo_language),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace game::test
