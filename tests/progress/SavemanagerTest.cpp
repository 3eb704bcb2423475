#include <gtest/gtest.h>

#include <fstream>
#include <limits>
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

// Must run before the scene is made, since start-up is what reads the file. A failed ASSERT here
// returns from this helper, not from the test that called it.
void write_record(const std::filesystem::path& folder, const SaveData& data) {
    std::string error;
    ASSERT_TRUE(write_save_file(folder / "Player.dat", data, false, error)) << error;
}

// Levelunlocked is derived from the ratings, so the two agree until a test overwrites one of them.
// The owned list is taken as given, even when empty.
SaveData record_with(std::int32_t coins, std::vector<std::int32_t> stars, std::vector<bool> owned) {
    SaveData data;
    data.Coins = coins;
    data.Levelunlocked = static_cast<std::int32_t>(stars.size());
    data.CurrentLevelStars = std::move(stars);
    data.IsUnlocked_Shopitem = std::move(owned);
    return data;
}

// Shared beginning of the log lines about loading and saving. A missing file uses it at Info
// level, a damaged one as an error, so tests check the level as well as the text.
constexpr const char* serialization = "There is an issue with the savedata serialization";

TEST(Savemanager, FirstStartWithoutAFileWritesTheConfiguredRecord) {
    TempFolder folder;
    SaveData configured;
    configured.Coins = 40;
    configured.LastSelecteditemIndex = 1;
    ProgressScene scene(folder.path(), {.configured = configured, .characters = 3});

    EXPECT_TRUE(scene.world.log().contains(std::string(serialization) + ": no save file"));
    EXPECT_EQ(scene.lines_beginning(engine::LogLevel::Info, serialization), 1u);
    // An empty beginning matches each line of that level, so this adds up the warnings and errors
    // of the whole start.
    EXPECT_EQ(scene.lines_beginning(engine::LogLevel::Warning, "") + scene.errors_beginning(""), 0u)
        << "a first start is nothing wrong";
    EXPECT_TRUE(scene.sm->can_keep_progress());
    // The configured record has no ownership list; start-up makes one with an entry per character
    // and the first one owned.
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
        // One star is worth 10 coins. The first play pays 2 stars (20), the second the 1 star
        // gained (30), and the last two gain nothing and pay one star each (40, then 50). The kept
        // rating stays at 3 when the last play earns 1.
        const Play plays[] = {
            {2, 2, 20, "first time unlocked level"},
            {3, 3, 30, "already unlocked level with + 1Star"},
            {3, 3, 40, "reapeating same level with lower star rating"},
            {1, 3, 50, "reapeating same level with lower star rating"},
        };
        for (const Play& play : plays) {
            SCOPED_TRACE(play.line);
            // Cleared for each play, because two of the plays expect the same line exactly once.
            scene.world.log().clear();
            // Keeps the heart counter in step with the stars: where hearts decide the pay, a
            // counter of 0 pays one star and a counter of 2 pays three.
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
        // The last play paid 10, while the total text has reached 50.
        EXPECT_EQ(scene.coin_text->text, "10");
    }
    // The first scene has ended by now, so what this one holds was read from the file.
    ProgressScene again(folder.path());
    EXPECT_EQ(again.errors_beginning(serialization), 0u);
    EXPECT_EQ(again.record().Coins, 50);
    EXPECT_EQ(again.record().CurrentLevelStars, std::vector<std::int32_t>{3});
}

// A first completion's rating and coins reach the file by the end of the
// frame that paid them, not only when the scene ends: a game killed after
// the win, or a copy that starts from the file then, finds them there.
TEST(Savemanager, AFirstCompletionsStarsAndCoinsAreInTheFileWhenItsFrameEnds) {
    for (const int stars : {3, 1}) {
        SCOPED_TRACE(stars);
        TempFolder folder;
        {
            ProgressScene scene(folder.path());
            scene.world.tick(1.0 / 60.0);
            scene.gm->HeartCounter = stars - 1;
            scene.sm->AddStar(0, stars);
            scene.world.tick(1.0 / 60.0);
            SaveData read;
            std::string error;
            ASSERT_EQ(read_save_file(scene.file(), read, error), SaveFileRead::Loaded) << error;
            EXPECT_EQ(read.Levelunlocked, 1);
            EXPECT_EQ(read.CurrentLevelStars, std::vector<std::int32_t>{stars});
            EXPECT_EQ(read.Coins, stars * 10);
        }
        ProgressScene again(folder.path());
        EXPECT_EQ(again.record().CurrentLevelStars, std::vector<std::int32_t>{stars});
        EXPECT_EQ(again.record().Coins, stars * 10);
    }
}

// A save that cannot be written (the disk full, the folder gone) is counted
// for the player's notice; the record in memory stays, and the next save
// writes all of it once the disk takes it again.
TEST(Savemanager, ASaveThatCannotBeWrittenIsCountedAndWrittenAtTheNextSave) {
    for (bool background : {false, true}) {
        SCOPED_TRACE(background);
        TempFolder folder;
        ProgressScene scene(folder.path(), {.background_saves = background});
        scene.world.tick(1.0 / 60.0);
        scene.sm->finish_saves();
        EXPECT_EQ(scene.sm->failed_saves(), 0);
        std::filesystem::remove_all(folder.path());  // no temporary file can be made
        scene.gm->HeartCounter = 2;
        scene.sm->AddStar(0, 3);
        scene.world.tick(1.0 / 60.0);
        if (background) {
            scene.sm->finish_saves();
            scene.world.tick(1.0 / 60.0);
        }
        EXPECT_EQ(scene.sm->failed_saves(), 1);
        EXPECT_EQ(scene.errors_beginning("There is an issue with the savedata serialization: "), 1u);
        EXPECT_TRUE(scene.sm->can_keep_progress()) << "saving goes on";
        EXPECT_EQ(scene.record().Levelunlocked, 1) << "the win stays in memory";

        std::filesystem::create_directories(folder.path());
        scene.cm->BuyCarrot(2);
        const SaveData read = scene.on_disk();
        EXPECT_EQ(read.Levelunlocked, 1);
        EXPECT_EQ(read.Coins, 30);
        EXPECT_EQ(read.RabitCoins, 2);
        EXPECT_EQ(scene.sm->failed_saves(), 1);
    }
}

// Another copy of the game owns the data folder: what is there is read, and
// nothing is ever written over it.
TEST(Savemanager, ADataFolderAnotherCopyOwnsIsReadAndNeverWritten) {
    TempFolder folder;
    write_record(folder.path(), record_with(70, {3, 2}, {true, true}));
    const Bytes before = read_bytes(folder / "Player.dat");
    ProgressScene scene(folder.path(), {.data_folder_shared = true});
    EXPECT_EQ(scene.record().Coins, 70);
    EXPECT_FALSE(scene.sm->can_keep_progress());
    EXPECT_EQ(scene.sm->progress_notice(), Savemanager::another_copy_notice);
    scene.sm->AddStar(2, 3);
    scene.cm->BuyCarrot(1);
    scene.world.tick(1.0 / 60.0);
    scene.sm->finish_saves();
    EXPECT_EQ(read_bytes(folder / "Player.dat"), before);
    EXPECT_EQ(scene.sm->failed_saves(), 0);
}

TEST(Savemanager, FirstCompletionPaysTheStarsOfTheHeartMode) {
    struct Case {
        Hearts heart;
        int heart_counter;
        std::int32_t coins;
    };
    // AddStar is given 3 stars each time, so a different sum comes from the heart mode. With
    // cant_use_hearts the 3 stars are paid although the counter is 0; with two_hearts the counter
    // decides, as counter + 1 stars: 0 pays 10 and 2 pays 30.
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
        // No levels are done and the coins play no part: the ownership list is what differs
        // between cases.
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
    // These bytes come after the end of the record. Loading has to stop where the record ends and
    // not treat the rest as damage.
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
    // Cut in half, so the reader meets a plausible beginning and then runs out of bytes.
    const Bytes damaged(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    write_bytes(folder / "Player.dat", damaged);

    ProgressScene scene(folder.path());
    EXPECT_EQ(scene.errors_beginning((std::string(serialization) + ": stream ends early").c_str()), 1u);
    EXPECT_EQ(read_bytes(damaged_copy_path(scene.file())), damaged);
    EXPECT_EQ(scene.record().Levelunlocked, 0) << "the scene's record stands in";
    EXPECT_EQ(scene.on_disk(), scene.record()) << "start-up wrote a sound file over the damaged one";
    // Saving must still work after the damaged start, not just the one write made during start-up.
    scene.sm->AddStar(0, 3);
    EXPECT_EQ(scene.on_disk().Levelunlocked, 1);
}

// Saves written elsewhere that break the rules would read past a list.
TEST(Savemanager, MendsRecordsThatBreakTheRules) {
    TempFolder folder;
    // Two owned characters and one rating; the next lines break two separate rules, which is why
    // two warnings are expected below.
    SaveData odd = record_with(10, {2}, {true, true});
    odd.Levelunlocked = 3;  // three levels done, one rating
    odd.LastSelecteditemIndex = 7;
    write_record(folder.path(), odd);

    ProgressScene scene(folder.path());
    // The missing ratings are filled with 0 up to the three levels done, and the one saved rating
    // is kept.
    EXPECT_EQ(scene.record().CurrentLevelStars, (std::vector<std::int32_t>{2, 0, 0}));
    EXPECT_EQ(scene.record().LastSelecteditemIndex, 0);
    EXPECT_TRUE(scene.characters->child(0)->active_self());
    EXPECT_FALSE(scene.characters->child(1)->active_self());
    EXPECT_EQ(scene.world.log().count_prefix(engine::LogLevel::Warning, "Save data:"), 2u);
    EXPECT_EQ(invariant_problem(scene.on_disk()), std::nullopt);

    // Indexes count from 0, so this is the third level. Its filled-in rating of 0 rises to 3 and
    // pays 30 coins.
    scene.sm->AddStar(2, 3);  // a replay of a level with no rating yet
    EXPECT_EQ(scene.record().CurrentLevelStars, (std::vector<std::int32_t>{2, 0, 3}));
    // With three levels done, index 3 is the next one that can be completed. Index 6 adds no level
    // and no rating, but its 3 stars are still paid, giving 10 + 30 + 30 = 70.
    scene.sm->AddStar(6, 3);  // beyond the first level not completed
    EXPECT_EQ(scene.record().Levelunlocked, 3);
    EXPECT_EQ(scene.record().CurrentLevelStars->size(), 3u);
    EXPECT_EQ(scene.record().Coins, 10 + 30 + 30);
    // A negative index must not reach the list of characters; the first one stays shown.
    scene.sm->SettheShopItem(-1);
    EXPECT_TRUE(scene.characters->child(0)->active_self());
}

TEST(Savemanager, AbsentListsAreFilledAtStartUp) {
    TempFolder folder;
    SaveData bare;
    // Both lists are left unset, which differs from set but empty: start-up has to create them
    // before AddStar can add a rating.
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

namespace game::test {
namespace {

// Values a flipped bit or an edited file can leave: each is held to what the
// game holds, said once, and the record saved is one the game reads back.
TEST(Savemanager, HoldsLevelsDoneToTheGamesLevels) {
    struct Case {
        std::int32_t saved;
        std::int32_t held;
    };
    for (const Case c :
         {Case{std::numeric_limits<std::int32_t>::max(), 4}, Case{5'000'000, 4}, Case{4, 4}, Case{-5, 0}}) {
        SCOPED_TRACE(c.saved);
        TempFolder folder;
        SaveData odd = record_with(10, {3, 2}, {true});
        // Set after record_with, which would have derived 2 from the two ratings.
        odd.Levelunlocked = c.saved;
        write_record(folder.path(), odd);
        ProgressScene scene(folder.path(), {.levels = 4});
        EXPECT_EQ(scene.record().Levelunlocked, c.held);
        // The list follows the held count in both directions: two ratings are padded to 4 when the
        // count is held to 4, and dropped when it is held to 0.
        EXPECT_EQ(scene.record().CurrentLevelStars->size(), static_cast<std::size_t>(c.held));
        // A saved count of 4 fits the scene's four levels, so it brings no warning about
        // Levelunlocked even though two ratings are filled in.
        const std::size_t said = c.saved == c.held ? 0 : 1;
        EXPECT_EQ(scene.lines_beginning(engine::LogLevel::Warning, "Save data: Levelunlocked"), said);
        EXPECT_EQ(scene.on_disk(), scene.record()) << "what is written reads back";
    }
}

TEST(Savemanager, HoldsStarRatingsToZeroToThree) {
    TempFolder folder;
    SaveData odd = record_with(0, {std::numeric_limits<std::int32_t>::min(), -1, 7, 3000, 2}, {true});
    write_record(folder.path(), odd);
    ProgressScene scene(folder.path());
    // Values below 0 become 0 and values above 3 become 3. Four of the five change, and one line
    // reports them together.
    EXPECT_EQ(scene.record().CurrentLevelStars, (std::vector<std::int32_t>{0, 0, 3, 3, 2}));
    EXPECT_EQ(scene.lines_beginning(engine::LogLevel::Warning, "Save data: 4 star rating(s) outside 0 to 3"), 1u);
    scene.cm->ShowTotalStars();
    // The total uses the mended ratings: 0 + 0 + 3 + 3 + 2 = 8.
    EXPECT_EQ(scene.star_text->text, "8/180");

    // Subtracting the saved minimum from 3 would overflow a 32-bit integer. Against the mended 0
    // the gain is 3 stars, or 30 coins.
    scene.sm->AddStar(0, 3);  // was INT_MIN: three stars better, paid as three
    EXPECT_EQ(scene.record().Coins, 30);
    scene.sm->AddStar(1, 1);  // was -1: one star better
    EXPECT_EQ(scene.record().Coins, 40);
    scene.sm->AddStar(2, 3);  // was 7: no better, one star's worth
    EXPECT_EQ(scene.record().Coins, 50);
    EXPECT_EQ(scene.on_disk().CurrentLevelStars, (std::vector<std::int32_t>{3, 1, 3, 3, 2}));
}

TEST(Savemanager, ASelectedCharacterThatDoesNotExistIsRepairedOnDisk) {
    // Three characters make 0 to 2 the valid range, so 3 is the first index past the end.
    for (const std::int32_t selected : {3, 4, -1, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(selected);
        TempFolder folder;
        SaveData odd = record_with(0, {}, {true, true, true});
        odd.LastSelecteditemIndex = selected;
        write_record(folder.path(), odd);
        ProgressScene scene(folder.path(), {.characters = 3});
        // Checked in the file and not just in memory, so the next start does not meet the bad
        // index again.
        EXPECT_EQ(scene.on_disk().LastSelecteditemIndex, 0);
        EXPECT_TRUE(scene.characters->child(0)->active_self());
    }
    TempFolder folder;  // the last character is one that exists
    SaveData last = record_with(0, {}, {true, true, true});
    last.LastSelecteditemIndex = 2;
    write_record(folder.path(), last);
    ProgressScene scene(folder.path(), {.characters = 3});
    EXPECT_EQ(scene.on_disk().LastSelecteditemIndex, 2);
    EXPECT_TRUE(scene.characters->child(2)->active_self());
}

}  // namespace
}  // namespace game::test

#include <sys/inotify.h>
#include <unistd.h>

namespace game::test {
namespace {

// Counts the times a file in a folder is replaced (renamed into place).
class ReplaceCounter {
public:
    // Events count from this point on; replacements made earlier are not seen. IN_NONBLOCK is
    // needed so that reading an empty queue returns at once instead of hanging the test.
    explicit ReplaceCounter(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~ReplaceCounter() { ::close(fd_); }
    // Returns the total since construction, not since the last call. Events for other names are
    // read and dropped, so one counter should be asked about one name.
    int replaced(const std::string& name) {
        // Aligned for inotify_event because the bytes are read through a pointer of that type.
        alignas(inotify_event) char buffer[4096];
        // One read may bring several events. The loop goes on until the queue is empty, when the
        // non-blocking read returns -1.
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event without a name has len 0, and then there is no name to compare.
                if (event->len > 0 && name == event->name) ++count_;
                // Events vary in size: the fixed part is followed by len bytes of name with its
                // padding. Stepping by the fixed size alone would land inside the name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count_;
    }

private:
    // Owned by this object: opened in the constructor and closed in the destructor, which also
    // ends the watch.
    int fd_;
    // Reading removes events from the kernel's queue, so the sum has to be kept here between
    // calls.
    int count_ = 0;
};

// A first completion asks for two saves and a purchase a third; the frame
// writes the file once, at its end.
TEST(Savemanager, SavesAskedForInOneFrameWriteTheFileOnce) {
    TempFolder folder;
    ProgressScene scene(folder.path());
    // Lets the frame that follows start-up finish first, so its work is not counted below.
    scene.world.tick(1.0 / 60.0);
    ReplaceCounter counter(folder.path());
    const SaveData before = scene.on_disk();

    scene.sm->AddStar(0, 3);
    scene.cm->BuyCurrrency(4);
    EXPECT_EQ(counter.replaced("Player.dat"), 0) << "nothing is written before the frame ends";
    scene.world.tick(1.0 / 60.0);
    // One replacement for all the requests made since the last tick.
    EXPECT_EQ(counter.replaced("Player.dat"), 1);
    SaveData read;
    std::string error;
    ASSERT_EQ(read_save_file(scene.file(), read, error), SaveFileRead::Loaded) << error;
    EXPECT_EQ(read, scene.record());
    EXPECT_NE(read, before);

    scene.world.tick(1.0 / 60.0);
    // Still 1, because the counter keeps a running total.
    EXPECT_EQ(counter.replaced("Player.dat"), 1) << "a frame that asks for nothing writes nothing";
    scene.cm->BuyEgg(1);
}

// What the last frame asked for is on disk when the scene ends (quitting),
// whether it was still to be handed over or still being written.
TEST(Savemanager, APendingSaveIsWrittenWhenTheSceneEnds) {
    for (bool background : {false, true}) {
        TempFolder folder;
        {
            // The scene lives in its own block, so its destructor has run before the file is read.
            // That destructor must write what is pending and, with background saves, also wait for
            // the writer thread.
            ProgressScene scene(folder.path(), {.background_saves = background});
            scene.cm->BuyCarrot(3);
            if (background) {
                scene.world.tick(1.0 / 60.0);  // handed to the writer thread
                scene.cm->BuyCarrot(2);        // and one more asked for
            }
        }
        SaveData read;
        std::string error;
        ASSERT_EQ(read_save_file(folder / "Player.dat", read, error), SaveFileRead::Loaded) << error;
        // In the background case 3 were handed over and 2 were still waiting, so 5 shows that
        // neither save was lost. Without it the single purchase of 3 was never followed by a tick.
        EXPECT_EQ(read.RabitCoins, background ? 5 : 3);
    }
}

// Saves written on their own thread: frame after frame of saves ends with
// the newest record on disk, in a file that loads.
TEST(Savemanager, BackgroundSavesEndWithTheNewestRecord) {
    TempFolder folder;
    ProgressScene scene(folder.path(), {.background_saves = true});
    // Each frame changes the record and asks for a save, so a new request can arrive while an
    // older one is being written. The test asks for the newest record at the end, not for 30
    // separate writes.
    for (int i = 1; i <= 30; ++i) {
        scene.cm->BuyCarrot(1);
        scene.world.tick(1.0 / 60.0);
    }
    EXPECT_EQ(scene.on_disk(), scene.record());
    EXPECT_EQ(scene.on_disk().RabitCoins, 30);
}

// A save the writer thread could not write is said on the game's thread.
TEST(Savemanager, ABackgroundSaveThatFailsIsLogged) {
    TempFolder folder;
    ProgressScene scene(folder.path(), {.background_saves = true});
    scene.world.tick(1.0 / 60.0);
    // Waits until earlier saves are done. Otherwise one could still be writing while the folder is
    // removed, and the error counted below might come from it.
    scene.sm->finish_saves();
    std::filesystem::remove_all(folder.path());  // the data folder is gone: no temporary file can be made
    scene.cm->BuyCarrot(1);
    // The tick hands the record to the writer thread, where the write fails.
    scene.world.tick(1.0 / 60.0);
    // Waits for that write, so its failure has been logged on this thread before the lines are
    // counted.
    scene.sm->finish_saves();
    EXPECT_EQ(scene.errors_beginning("There is an issue with the savedata serialization: "), 1u);
}

}  // namespace
}  // namespace game::test
