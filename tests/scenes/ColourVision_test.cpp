// Bottles a player with any colour vision can tell apart. The real game
// scene is drawn headless with every bottle kind in each place it shows (the
// field, the hand, the next-bottle display, the puzzle cells, the combo bar,
// the formation at the top); each bottle is found on the screen, and every
// pair of kinds must still differ clearly under deuteranopia, protanopia and
// tritanopia: in shape or in luminance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "levels/TileManager.h"
#include "platform/gfx/SpriteSheet.h"
#include "platform/render/ArtView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "puzzle/MiniPuzzle.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, applied to linear
// RGB; the simulated colour is clamped to the displayable range.
struct Vision {
    const char* name;
    Matrix m;
};
const Vision deuteranopia{
    "deuteranopia",
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}};
const Vision protanopia{
    "protanopia",
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}};
const Vision tritanopia{
    "tritanopia",
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}};
const Vision visions[] = {deuteranopia, protanopia, tritanopia};

// Outlines that differ in at least this many pixels, however the two are
// lined up (within two pixels each way), read as different bottles: more
// than a cork or a highlight, an eighth of a bottle's 6 × 11 pixels.
constexpr int shape_threshold = 8;
// Failing that, the two must differ in mean relative luminance by the 3:1
// contrast ratio the accessibility guidelines ask of a graphic that must be
// told from what is next to it: hue is never counted.
constexpr double contrast_threshold = 3.0;

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance_seen(engine::Pixel p, const Vision& v) {
    const std::array<double, 3> rgb{linear(engine::red_of(p)), linear(engine::green_of(p)), linear(engine::blue_of(p))};
    std::array<double, 3> s{};
    for (std::size_t i = 0; i < 3; ++i)
        s[i] = std::clamp(v.m[i][0] * rgb[0] + v.m[i][1] * rgb[1] + v.m[i][2] * rgb[2], 0.0, 1.0);
    return 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
}

// One bottle kind as a screen shows it: the opaque pixels of its picture and
// the screen's pixels under them.
struct Seen {
    std::string kind, place;
    int width = 0, height = 0;
    std::vector<bool> mask;            // row by row, top first
    std::vector<engine::Pixel> shown;  // the screen's pixel under each mask pixel

    bool opaque(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && mask[static_cast<std::size_t>(y * width + x)];
    }
};

// A picture's opaque pixels as found on `screen` with its top-left corner at
// (left, top); nothing when the screen does not show it there exactly.
std::optional<Seen> seen_at(const engine::Image& screen, const engine::Sprite& sprite, int left, int top) {
    const engine::IntRect r = sprite.region();
    Seen s;
    s.width = r.width;
    s.height = r.height;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const engine::Pixel p = sprite.image->at(r.x + x, r.y + y);
            const bool opaque = engine::alpha_of(p) == 255;
            s.mask.push_back(opaque);
            if (!opaque) continue;
            if (screen.at(left + x, top + y) != p) return std::nullopt;
            s.shown.push_back(screen.at(left + x, top + y));
        }
    return s;
}

// The picture drawn within a few pixels of where its object puts it.
std::optional<Seen> find_on_screen(const engine::Image& screen, const engine::Sprite& sprite, engine::Vec2 top_left) {
    const int x0 = static_cast<int>(std::lround(top_left.x)), y0 = static_cast<int>(std::lround(top_left.y));
    for (int d = 0; d <= 3; ++d)
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx)
                if (std::max(std::abs(dx), std::abs(dy)) == d)
                    if (auto s = seen_at(screen, sprite, x0 + dx, y0 + dy)) return s;
    return std::nullopt;
}

// The fewest pixels in which the two outlines differ, centred on each other
// and then moved up to two pixels each way.
int shape_difference(const Seen& a, const Seen& b) {
    const int ox = (a.width - b.width) / 2, oy = (a.height - b.height) / 2;
    const int w = std::max(a.width, b.width) + 6, h = std::max(a.height, b.height) + 6;
    int best = a.width * a.height + b.width * b.height;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            int differ = 0;
            for (int y = -3; y < h; ++y)
                for (int x = -3; x < w; ++x) differ += a.opaque(x, y) != b.opaque(x - ox - dx, y - oy - dy) ? 1 : 0;
            best = std::min(best, differ);
        }
    return best;
}

double mean_luminance(const Seen& s, const Vision& v) {
    double sum = 0;
    for (engine::Pixel p : s.shown) sum += luminance_seen(p, v);
    return s.shown.empty() ? 0 : sum / static_cast<double>(s.shown.size());
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Difference {
    int shape = 0;
    double contrast = 1;
    bool clear() const { return shape >= shape_threshold || contrast >= contrast_threshold; }
};

Difference difference(const Seen& a, const Seen& b, const Vision& v) {
    return {shape_difference(a, b), contrast(mean_luminance(a, v), mean_luminance(b, v))};
}

class ColourVision : public GameSceneFixture {
protected:
    // The kind a picture shows, or "" for none.
    std::string kind_of(const engine::Sprite& sprite) {
        if (!sprite.image) return "";
        for (const auto& [kind, name] : kinds)
            if (sprite.image == assets.sprite(name).image) return kind;
        return "";
    }
    static std::string place_of(const engine::GameObject& o) {
        if (o.name() == "Hand") return "hand";
        if (o.name() == "Next Bottle") return "next";
        if (o.name() == "Current Bottle") return "current";
        if (o.name().ends_with("ComboBottle")) return "combo bar";
        if (o.name().starts_with("Bottle Switch")) return "switch";
        for (const engine::GameObject* up = o.parent(); up; up = up->parent()) {
            if (up->name() == "MiniPuzzle") return "puzzle cell";
            if (up->name() == "Formation UI") return "formation";
        }
        return "field";
    }

    // Every bottle kind drawn on the screen now, each found where it stands.
    void look() {
        const engine::Image& art = renderer.art();
        const engine::ArtView view = camera().art_view();
        for (engine::SpriteRenderer* r : world.find_all<engine::SpriteRenderer>()) {
            if (!r->enabled() || kind_of(r->sprite).empty()) continue;
            const engine::Vec3 p = r->game_object().world_position();
            const engine::Vec2 at = view.to_art({p.x, p.y});
            const engine::Sprite& s = r->sprite;
            note(r->game_object(), s,
                 {at.x - s.pivot.x * static_cast<float>(s.width()),
                  at.y - (1 - s.pivot.y) * static_cast<float>(s.height())},
                 art);
        }
        for (engine::UiImage* image : world.find_all<engine::UiImage>()) {
            if (!image->enabled() || kind_of(image->sprite).empty()) continue;
            const engine::IntRect rect = engine::ui_rect_of(image->game_object());
            const engine::Sprite& s = image->sprite;
            note(image->game_object(), s,
                 {static_cast<float>(rect.x) + static_cast<float>(rect.width - s.width()) / 2,
                  static_cast<float>(rect.y) + static_cast<float>(rect.height - s.height()) / 2},
                 art);
        }
    }
    void note(const engine::GameObject& o, const engine::Sprite& sprite, engine::Vec2 top_left,
              const engine::Image& art) {
        const std::string kind = kind_of(sprite), place = place_of(o);
        std::optional<Seen> s = find_on_screen(art, sprite, top_left);
        if (!s) {
            ADD_FAILURE() << kind << " in the " << place << " (" << o.name() << ") is not drawn as its picture";
            return;
        }
        s->kind = kind;
        s->place = place;
        // One of each kind in each place is enough: they share a picture.
        for (const Seen& had : seen)
            if (had.kind == kind && had.place == place && had.shown == s->shown) return;
        seen.push_back(*s);
    }

    // Throws what the hand holds up lane `lane` (1..7) and waits for the hit
    // bottle to land in the puzzle and its sparkle to fade.
    void throw_up(int lane) {
        tap_lane(lane);
        run_seconds(1.6);
    }
    void play_level(int index) {
        auto* loader = world.find_first<TileManager>();
        loader->OnClick_LeveltoLoad(index);
        loader->LoadLevel_ByIndex();
        run_seconds(1);
    }

    const std::map<std::string, std::string> kinds{{"Red", "bottle_red"},
                                                   {"Green", "bottle_green"},
                                                   {"Blue", "bottle_blue"},
                                                   {"Wildcard", "bottle_wild"},
                                                   {"Bomb", "bomb"}};
    std::vector<Seen> seen;
};

TEST_F(ColourVision, EveryPairOfBottleKindsDiffersClearlyOnTheScreen) {
    open(fs::path(BL_SOURCE_DIR) / "tests/scenes/colour_levels");
    // The per-colour switches, which show the bottle each one picks.
    world.find_first<TileManager>()->SingleBottleSwitchbutton = false;
    // Each level puts another colour in the hand first; that colour goes
    // into the puzzle from its own lane.
    const struct {
        int level;
        int lane;
    } throws[] = {{0, 1}, {1, 2}, {2, 3}};
    for (const auto& t : throws) {
        play_level(t.level);
        look();
        throw_up(t.lane);
        look();
    }
    // Three reds in the puzzle's bomb mode put the bomb in the hand.
    play_level(0);
    named<MiniPuzzle>("MiniPuzzle")->bombmode = true;
    shooter().isCycleBottle = false;
    for (int lane : {1, 5, 6}) throw_up(lane);
    look();

    std::set<std::pair<std::string, std::string>> places;
    for (const Seen& s : seen) places.insert({s.kind, s.place});
    for (const char* kind : {"Red", "Green", "Blue"})
        for (const char* place : {"field", "hand", "next", "puzzle cell", "combo bar", "formation", "switch"})
            EXPECT_TRUE(places.contains({kind, place})) << kind << " never shown in the " << place;
    EXPECT_TRUE(places.contains({"Wildcard", "field"}));
    EXPECT_TRUE(places.contains({"Bomb", "hand"}));

    for (const Vision& v : visions)
        for (const Seen& a : seen)
            for (const Seen& b : seen) {
                if (a.kind >= b.kind) continue;
                const Difference d = difference(a, b, v);
                EXPECT_TRUE(d.clear()) << v.name << ": " << a.kind << " in the " << a.place << " and " << b.kind
                                       << " in the " << b.place << " differ in " << d.shape
                                       << " pixels of outline and by a contrast of " << d.contrast;
            }
}

// The check itself on small pictures: a red and a green bottle of one
// outline (the game's first art) are lost under deuteranopia, and only
// another outline or a real change of brightness tells them apart.
TEST(ColourVisionCheck, SameOutlinesNeedLuminanceAndOtherOutlinesPassOnShape) {
    const engine::SpriteSheet sheet = engine::parse_sprite_sheet(R"(
palette k #101018
palette w #ffffff
palette r #d83a3a
palette R #8e1f2a
palette g #3ac25a
palette G #1d7a3a
palette l #f0f0f0
palette d #401818
sprite red
.krrk.
krwrRk
krrrRk
krrrRk
.kRRk.
sprite green
.kggk.
kgwgGk
kgggGk
kgggGk
.kGGk.
sprite pale
.kllk.
klwllk
kllllk
kllllk
.kllk.
sprite dark
.kddk.
kddddk
kddddk
kddddk
.kddk.
sprite square_green
kkkkkk
kggggk
kgwgGk
kgggGk
kkkkkk
kgggGk
kGGGGk
)",
                                                                 "fixture");
    ASSERT_TRUE(sheet.ok()) << sheet.errors().front();
    auto seen_of = [&](const char* name) {
        const engine::Image& image = sheet.get(name);
        engine::Sprite sprite(&image);
        std::optional<Seen> s = seen_at(image, sprite, 0, 0);
        EXPECT_TRUE(s) << name;
        return s.value_or(Seen{});
    };
    const struct Case {
        const char* a;
        const char* b;
        const Vision* vision;
        bool clear;
    } cases[] = {
        {"red", "green", &deuteranopia, false},  // one outline: hue is all that told them apart
        {"red", "green", &protanopia, false},
        {"dark", "pale", &deuteranopia, true},         // a light bottle against a dark one
        {"red", "square_green", &deuteranopia, true},  // another outline
        {"green", "square_green", &tritanopia, true},
    };
    for (const Case& c : cases) {
        const Difference d = difference(seen_of(c.a), seen_of(c.b), *c.vision);
        EXPECT_EQ(d.clear(), c.clear) << c.a << " and " << c.b << " under " << c.vision->name << ": " << d.shape
                                      << " pixels, contrast " << d.contrast;
    }
    // The red and green of one outline really are near in brightness once
    // red and green are confused: the contrast that fails them is small.
    const Difference lost = difference(seen_of("red"), seen_of("green"), deuteranopia);
    EXPECT_EQ(lost.shape, 0);
    EXPECT_LT(lost.contrast, 1.5);
}

// How often `sprite` shows in `picture`, exactly as drawn.
int times_drawn(const engine::Image& picture, const engine::Sprite& sprite) {
    const engine::IntRect r = sprite.region();
    int count = 0;
    for (int y = 0; y + r.height <= picture.height(); ++y)
        for (int x = 0; x + r.width <= picture.width(); ++x)
            if (seen_at(picture, sprite, x, y)) ++count;
    return count;
}

// The tutorial panels draw every full-size bottle in its kind's field
// outline, so a player who tells the kinds apart by shape reads a panel
// the way they read the field.
TEST(ColourVisionCheck, TutorialPanelsDrawBottlesInTheOutlinesOfTheField) {
    const fs::path sprites = fs::path(BL_SOURCE_DIR) / "assets/sprites";
    const engine::SpriteSheet bottles = engine::load_sprite_sheet(sprites / "bottles.txt");
    const engine::SpriteSheet panels = engine::load_sprite_sheet(sprites / "tutorials.txt");
    ASSERT_TRUE(bottles.ok() && panels.ok());
    const struct Case {
        const char* panel;
        std::map<std::string, int> drawn;  // bottle picture -> how many the panel shows
    } cases[] = {
        {"tutorial_throw", {{"bottle_red", 1}}},
        {"tutorial_combo", {{"bottle_red", 3}}},
        {"tutorial_hearts", {{"bottle_red", 1}, {"bottle_green", 1}}},
        {"tutorial_switch", {{"bottle_red", 1}, {"bottle_green", 1}}},
        {"tutorial_wildcard", {{"bottle_wild", 1}, {"bottle_red", 3}}},
        {"tutorial_bomb", {{"bottle_red", 2}, {"bottle_green", 2}, {"bottle_blue", 1}, {"bomb", 1}}},
        {"tutorial_moving", {{"bottle_blue", 3}}},
        {"tutorial_two_bottles", {{"bottle_red", 2}, {"bottle_green", 2}}},
        {"tutorial_three_bottles", {{"bottle_red", 1}, {"bottle_green", 1}, {"bottle_blue", 1}}},
        {"tutorial_pair_formation", {{"bottle_red", 3}, {"bottle_green", 3}}},
    };
    const char* kinds[] = {"bottle_red", "bottle_green", "bottle_blue", "bottle_wild", "bomb"};
    for (const Case& c : cases)
        for (const char* kind : kinds) {
            const auto want = c.drawn.find(kind);
            EXPECT_EQ(times_drawn(panels.get(c.panel), engine::Sprite(&bottles.get(kind))),
                      want == c.drawn.end() ? 0 : want->second)
                << kind << " in " << c.panel;
        }
}

}  // namespace
}  // namespace game::test
