#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "levels/LevelFile.h"
#include "levels/LevelGeometry.h"
#include "levels/LevelNames.h"
#include "levels/TutorialPanels.h"
#include "platform/services/SoundLibrary.h"
#include "scenes/game/FieldLayout.h"
#include "tests/levels/LevelSolver.h"
#include "tests/levels/ShippedLevels.h"

namespace game {
namespace {

const std::filesystem::path& assets = test::shipped_assets;

std::vector<LevelSpec> shipped() {
    return test::shipped_levels();
}

TEST(ShippedLevels, AllLoadAndPassEveryCheck) {
    EXPECT_GE(shipped().size(), 10u);
}

// Between them the levels show the player every kind of level there is.
TEST(ShippedLevels, CoverEveryKindOfLevel) {
    std::set<Activelanes> lanes;
    std::set<Hearts> hearts;
    std::set<FormationType> formations;
    std::set<std::size_t> bottle_counts;
    int moving = 0, with_wildcards = 0;
    for (const auto& l : shipped()) {
        lanes.insert(l.activelanes);
        hearts.insert(l.heart);
        formations.insert(l.formation);
        bottle_counts.insert(static_cast<std::size_t>(l.NoOfShootableBottles));
        moving += l.isMovableLevel;
        with_wildcards += std::any_of(l.targets.begin(), l.targets.end(),
                                      [](const TargetSpec& t) { return t.colour == level_names::wildcard; });
    }
    EXPECT_EQ(lanes.size(), std::size(level_names::activelanes));
    EXPECT_EQ(hearts.size(), std::size(level_names::hearts));
    EXPECT_EQ(formations.size(), std::size(level_names::formations));
    EXPECT_EQ(bottle_counts, (std::set<std::size_t>{2, 3}));
    EXPECT_GE(moving, 2);
    EXPECT_GE(with_wildcards, 1);
}

TEST(ShippedLevels, EveryLevelCanBeWon) {
    for (const auto& l : shipped()) {
        auto throws = test::LevelSolver(l).solve();
        EXPECT_FALSE(throws.empty()) << l.file << " cannot be won in any order of throws";
    }
}

// Gentle on a new player: the first levels forgive mismatches and move
// nothing; moving levels drift slowly towards the end line; coins stay modest.
TEST(ShippedLevels, StartGentlyAndDriftSlowly) {
    auto levels = shipped();
    ASSERT_GE(levels.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(levels[static_cast<std::size_t>(i)].heart, Hearts::No_hearts);
        EXPECT_FALSE(levels[static_cast<std::size_t>(i)].isMovableLevel);
    }
    for (const auto& l : levels) {
        EXPECT_GE(l.CoinsOnLevelComplete, 5) << l.file;
        EXPECT_LE(l.CoinsOnLevelComplete, 15) << l.file;
        if (!l.isMovableLevel) continue;
        EXPECT_GE(l.speed, 0.05f) << l.file;
        EXPECT_LE(l.speed, 0.1f) << l.file;
        EXPECT_EQ(l.targetpos.x, 0.0f) << l.file << " drifts sideways out of its lanes";
        float lowest = 10;
        for (const auto& t : l.targets) lowest = std::min(lowest, t.position.y);
        EXPECT_LE(lowest + l.targetpos.y, -1.6f) << l.file << " stops short of the end line";
    }
}

// Every track a level can ask for is a tune the game has, and a level
// without a music type has some to draw from.
TEST(ShippedLevels, TheMusicListsNameShippedTunes) {
    std::vector<std::string> errors;
    auto tracks = load_music_tracks(assets / "music" / "tracks.json", errors);
    ASSERT_TRUE(tracks);
    engine::Log log;
    log.set_echo(false);
    const auto sounds = engine::SoundLibrary::load_assets(assets, log);
    EXPECT_FALSE(tracks->Random.empty());
    std::set<std::string> distinct;
    for (const auto* list : {&tracks->Easy, &tracks->Medium, &tracks->Intense, &tracks->Random})
        for (const std::string& name : *list) {
            EXPECT_TRUE(sounds.contains(name)) << name;
            distinct.insert(name);
        }
    EXPECT_GE(distinct.size(), 8u);
}

// What a player meets in a level, whatever its notes, music or coins say:
// two levels with the same are the same level.
std::string play_of(const LevelSpec& l) {
    std::ostringstream out;
    out << static_cast<int>(l.activelanes) << ' ' << static_cast<int>(l.heart) << ' ' << static_cast<int>(l.formation)
        << ' ' << l.BottleSwitch << ' ' << l._Combo1count << l._Combo2count << l._Combo3count << ' ' << l.MysteryBottle
        << ' ';
    for (int i = 0; i < l.NoOfShootableBottles; ++i) out << l.Shootables_for_CURRENT_lvl[static_cast<std::size_t>(i)];
    if (l.isMovableLevel) out << " moving " << l.targetpos.x << ',' << l.targetpos.y << ' ' << l.speed;
    std::vector<std::string> targets;
    for (const auto& t : l.targets) {
        std::ostringstream one;
        one << t.colour << '@' << t.position.x << ',' << t.position.y;
        targets.push_back(one.str());
    }
    std::sort(targets.begin(), targets.end());
    for (const auto& t : targets) out << ' ' << t;
    return out.str();
}

TEST(LevelContent, NoTwoLevelsAreTheSame) {
    std::map<std::string, std::string> first_with;
    for (const auto& l : shipped()) {
        auto [at, added] = first_with.emplace(play_of(l), l.file);
        EXPECT_TRUE(added) << l.file << " plays exactly like " << at->second;
    }
}

// Each level names its music, and the tune it names is one the game has:
// the music lists name no tune that is missing either.
TEST(LevelContent, EveryTrackNamedExists) {
    engine::Log log;
    log.set_echo(false);
    const auto library = engine::SoundLibrary::load_assets(assets, log);
    std::vector<std::string> errors;
    const auto tracks = load_music_tracks(assets / "music" / "tracks.json", errors);
    ASSERT_TRUE(tracks);
    for (const auto* list : {&tracks->Easy, &tracks->Medium, &tracks->Intense, &tracks->Random})
        for (const auto& name : *list) EXPECT_TRUE(library.contains(name)) << "tracks.json names \"" << name << "\"";
    for (const auto& l : shipped()) {
        const auto* list = tracks->list(l.musictype);
        ASSERT_NE(list, nullptr) << l.file << " names no music type";
        ASSERT_LT(static_cast<std::size_t>(l.trackno), list->size()) << l.file;
        EXPECT_TRUE(library.contains((*list)[static_cast<std::size_t>(l.trackno)])) << l.file;
    }
}

// Each tutorial panel is shown by one level, the one that brings its thing
// in; only the bomb's waits for a level that throws bombs.
TEST(LevelContent, EveryPanelIsShownByOneLevel) {
    std::vector<std::string> errors;
    TutorialPanels panels;
    const auto levels = load_levels(assets, errors, &panels);
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::map<std::string, int> shown;
    for (const auto& l : levels)
        if (l.ShowTutorial) ++shown[l.TutorialPaneltoShow];
    for (const auto& panel : panels.panels) {
        if (panel.name == "BombTutorial") continue;
        EXPECT_EQ(shown[panel.name], 1) << panel.name;
    }
}

// The complete example in the designers' guide is a level the game accepts.
TEST(ShippedLevels, TheGuidesExampleIsAGoodLevel) {
    std::vector<std::string> errors;
    auto tracks = load_music_tracks(assets / "music" / "tracks.json", errors);
    ASSERT_TRUE(tracks);
    std::ifstream guide(std::filesystem::path(BL_SOURCE_DIR) / "docs" / "levels.md");
    const std::string text{std::istreambuf_iterator<char>(guide), {}};
    const auto start = text.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const auto end = text.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    auto level = parse_level(text.substr(start + 8, end - start - 8), "docs/levels.md", 1, *tracks, errors);
    EXPECT_TRUE(level) << (errors.empty() ? "" : errors.front());
}

// The level files and the game scene must agree on where the lanes are.
TEST(LevelGeometry, MatchesTheFieldLayout) {
    EXPECT_EQ(level_geometry::lane_count, layout::lane_count);
    EXPECT_EQ(level_geometry::lane_width, layout::lane_width);
    EXPECT_EQ(level_geometry::lane_bottom, layout::lane_bottom);
    EXPECT_EQ(level_geometry::lane_top, layout::lane_top);
    for (int lane = 1; lane <= 7; ++lane) EXPECT_EQ(level_geometry::lane_x(lane), layout::lane_x(lane - 1));
}

TEST(LevelGeometry, OpenLanesFollowTheLanesValue) {
    auto open = [](Activelanes v) {
        std::vector<int> out;
        for (int lane = 0; lane <= 8; ++lane)
            if (level_geometry::lane_open(v, lane)) out.push_back(lane);
        return out;
    };
    EXPECT_EQ(open(Activelanes::one), (std::vector<int>{4}));
    EXPECT_EQ(open(Activelanes::Two), (std::vector<int>{3, 4}));
    EXPECT_EQ(open(Activelanes::three), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(open(Activelanes::four), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(open(Activelanes::Five), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(open(Activelanes::Seven), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(open(Activelanes{0}).empty());
    EXPECT_TRUE(open(Activelanes{7}).empty());
}

}  // namespace
}  // namespace game
