#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "levels/LevelFile.h"
#include "levels/LevelGeometry.h"
#include "levels/LevelNames.h"
#include "platform/services/SoundLibrary.h"
#include "scenes/game/FieldLayout.h"
#include "tests/levels/LevelSolver.h"

namespace game {
namespace {

const std::filesystem::path assets = std::filesystem::path(BL_SOURCE_DIR) / "assets";

std::vector<LevelSpec> shipped() {
    std::vector<std::string> errors;
    auto levels = load_levels(assets, errors);
    std::string all;
    for (const auto& e : errors) all += "\n  " + e;
    EXPECT_TRUE(errors.empty()) << all;
    return levels;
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
