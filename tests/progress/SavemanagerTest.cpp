#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "progress/SaveDataStream.h"
#include "tests/progress/ProgressScene.h"

namespace game::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void write_bytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_record(const std::filesystem::path& folder, const SaveData& data) {
    std::string error;
    ASSERT_TRUE(write_save_file(folder / "Player.dat", data, false, error)) << error;
}

SaveData record_with(std::int32_t coins, std::vector<std::int32_t> stars, std::vector<bool> owned) {
    SaveData data;
    data.Coins = coins;
    data.Levelunlocked = static_cast<std::int32_t>(stars.size());
    data.CurrentLevelStars = std::move(stars);
    data.IsUnlocked_Shopitem = std::move(owned);
    return data;
}

constexpr const char* serialization = "There is an issue with the savedata serialization";

TEST(Savemanager, FirstStartWithoutAFileWritesTheConfiguredRecord) {
    TempFolder folder;
    SaveData configured;
    configured.Coins = 40;
    configured.LastSelecteditemIndex = 1;
    ProgressScene scene(folder.path(), {.configured = configured, .characters = 3});

    EXPECT_EQ(scene.errors_beginning(serialization), 1u);
    EXPECT_EQ(scene.record().IsUnlocked_Shopitem, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(scene.on_disk(), scene.record()) << "every start writes the file";
    EXPECT_EQ(scene.record().Coins, 40);
    EXPECT_FALSE(scene.characters->child(0)->active_self());
    EXPECT_TRUE(scene.characters->child(1)->active_self());
    EXPECT_FALSE(scene.characters->child(2)->active_self());
    EXPECT_FALSE(std::filesystem::exists(damaged_copy_path(scene.file()))) << "a missing file has nothing to keep";
}

// One level played again and again: the rating kept is the best, and each
// replay pays the difference, or one star's worth when there is none.
TEST(Savemanager, StarRuleKeepsTheBestRatingAndPaysAsItGoes) {
    TempFolder folder;
    {
        ProgressScene scene(folder.path());
        struct Play {
            int stars;
            std::int32_t kept;
            std::int32_t coins;
            const char* line;
        };
        const Play plays[] = {
            {2, 2, 20, "first time unlocked level"},
            {3, 3, 30, "already unlocked level with + 1Star"},
            {3, 3, 40, "reapeating same level with lower star rating"},
            {1, 3, 50, "reapeating same level with lower star rating"},
        };
        for (const Play& play : plays) {
            SCOPED_TRACE(play.line);
            scene.world.log().clear();
            scene.gm->HeartCounter = play.stars - 1;
            scene.sm->AddStar(0, play.stars);
            EXPECT_EQ(scene.record().Levelunlocked, 1);
            EXPECT_EQ(scene.record().CurrentLevelStars, std::vector<std::int32_t>{play.kept});
            EXPECT_EQ(scene.record().Coins, play.coins);
            EXPECT_EQ(scene.world.log().count(play.line), 1u);
            EXPECT_EQ(scene.on_disk(), scene.record());
            EXPECT_EQ(scene.total_coin_text->text, std::to_string(play.coins));
            EXPECT_EQ(scene.star_text->text, std::to_string(play.kept) + "/180");
        }
        EXPECT_EQ(scene.coin_text->text, "10");
    }
    ProgressScene again(folder.path());
    EXPECT_EQ(again.errors_beginning(serialization), 0u);
    EXPECT_EQ(again.record().Coins, 50);
    EXPECT_EQ(again.record().CurrentLevelStars, std::vector<std::int32_t>{3});
}

TEST(Savemanager, FirstCompletionPaysTheStarsOfTheHeartMode) {
    struct Case {
        Hearts heart;
        int heart_counter;
        std::int32_t coins;
    };
    for (const Case& c : {Case{Hearts::cant_use_hearts, 0, 30}, Case{Hearts::two_hearts, 0, 10},
                          Case{Hearts::two_hearts, 2, 30}, Case{Hearts::No_hearts, 2, 30}}) {
        TempFolder folder;
        ProgressScene scene(folder.path(), {.heart = c.heart});
        scene.gm->HeartCounter = c.heart_counter;
        scene.sm->AddStar(0, 3);
        EXPECT_EQ(scene.record().Coins, c.coins) << static_cast<int>(c.heart) << " " << c.heart_counter;
        EXPECT_TRUE(scene.world.log().contains(std::to_string(c.coins) + " Coins Added"));
    }
}

TEST(Savemanager, OwnershipListFollowsTheCharacters) {
    struct Case {
        std::vector<bool> saved;
        int characters;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {{true, true}, 4, {true, true, false, false}},  // characters added after the file was written
        {{true, false, true}, 2, {true, false, true}},  // fewer characters: nothing removed
        {{}, 2, {true, false}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        write_record(folder.path(), record_with(5, {}, c.saved));
        ProgressScene scene(folder.path(), {.characters = c.characters});
        EXPECT_EQ(scene.record().IsUnlocked_Shopitem, c.after);
        EXPECT_EQ(scene.on_disk().IsUnlocked_Shopitem, c.after);
    }
}

TEST(Savemanager, LoadsAFileWithSpareCapacityAndTrailingBytes) {
    TempFolder folder;
    const SaveData saved = record_with(77, {3, 1, 2, 0, 3}, {true, false, true});
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(encode_save_data(saved, bytes, error)) << error;  // five ratings in an array of eight
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x0B, 0x00});
    write_bytes(folder / "Player.dat", bytes);

    ProgressScene scene(folder.path());
    EXPECT_EQ(scene.errors_beginning(serialization), 0u);
    EXPECT_EQ(scene.record(), saved);
}

TEST(Savemanager, DamagedFileIsKeptAsideAndTheGamePlaysOn) {
    TempFolder folder;
    Bytes good;
    std::string error;
    ASSERT_TRUE(encode_save_data(record_with(900, {3, 3}, {true}), good, error));
    const Bytes damaged(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    write_bytes(folder / "Player.dat", damaged);

    ProgressScene scene(folder.path());
    EXPECT_EQ(scene.errors_beginning(serialization), 1u);
    EXPECT_EQ(read_bytes(damaged_copy_path(scene.file())), damaged);
    EXPECT_EQ(scene.record().Levelunlocked, 0) << "the scene's record stands in";
    EXPECT_EQ(scene.on_disk(), scene.record()) << "start-up wrote a sound file over the damaged one";
    scene.sm->AddStar(0, 3);
    EXPECT_EQ(scene.on_disk().Levelunlocked, 1);
}

// Saves written elsewhere that break the rules would read past a list.
TEST(Savemanager, MendsRecordsThatBreakTheRules) {
    TempFolder folder;
    SaveData odd = record_with(10, {2}, {true, true});
    odd.Levelunlocked = 3;  // three levels done, one rating
    odd.LastSelecteditemIndex = 7;
    write_record(folder.path(), odd);

    ProgressScene scene(folder.path());
    EXPECT_EQ(scene.record().CurrentLevelStars, (std::vector<std::int32_t>{2, 0, 0}));
    EXPECT_EQ(scene.record().LastSelecteditemIndex, 0);
    EXPECT_TRUE(scene.characters->child(0)->active_self());
    EXPECT_FALSE(scene.characters->child(1)->active_self());
    EXPECT_EQ(scene.world.log().count_prefix(engine::LogLevel::Warning, "Save data:"), 2u);
    EXPECT_EQ(invariant_problem(scene.on_disk()), std::nullopt);

    scene.sm->AddStar(2, 3);  // a replay of a level with no rating yet
    EXPECT_EQ(scene.record().CurrentLevelStars, (std::vector<std::int32_t>{2, 0, 3}));
    scene.sm->AddStar(6, 3);  // beyond the first level not completed
    EXPECT_EQ(scene.record().Levelunlocked, 3);
    EXPECT_EQ(scene.record().CurrentLevelStars->size(), 3u);
    EXPECT_EQ(scene.record().Coins, 10 + 30 + 30);
    scene.sm->SettheShopItem(-1);
    EXPECT_TRUE(scene.characters->child(0)->active_self());
}

TEST(Savemanager, AbsentListsAreFilledAtStartUp) {
    TempFolder folder;
    SaveData bare;
    bare.Coins = 3;
    write_record(folder.path(), bare);
    ProgressScene scene(folder.path());
    EXPECT_EQ(scene.record().CurrentLevelStars, std::vector<std::int32_t>{});
    EXPECT_EQ(scene.record().IsUnlocked_Shopitem, (std::vector<bool>{true, false}));
    scene.sm->AddStar(0, 1);
    EXPECT_EQ(scene.on_disk().CurrentLevelStars, std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace game::test
