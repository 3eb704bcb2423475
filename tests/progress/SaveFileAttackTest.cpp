// Save files the game cannot read, folders it cannot write, and copies it
// cannot keep: the player's progress is never written over in any of them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <vector>

#include "progress/SaveDataStream.h"
#include "tests/platform/storage/ChildProcess.h"
#include "tests/progress/ProgressScene.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using engine::testing::become_ordinary_user;
using engine::testing::passes_in_child;
using Bytes = std::vector<std::uint8_t>;

void write_bytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

SaveData progress_worth_keeping() {
    SaveData data;
    data.Coins = 999;
    data.Levelunlocked = 5;
    data.CurrentLevelStars = std::vector<std::int32_t>{3, 3, 2, 1, 3};
    data.IsUnlocked_Shopitem = std::vector<bool>{true, true};
    return data;
}

Bytes encoded(const SaveData& data) {
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(encode_save_data(data, bytes, error)) << error;
    return bytes;
}

// Plays a level and buys something: everything that would save.
void play_on(ProgressScene& scene) {
    scene.sm->AddStar(0, 3);
    scene.cm->BuyCurrrency(5);
    scene.sm->write_pending_save();
}

// What stands where the save should be, and how to tell it is still there.
struct Unreadable {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> untouched;
    const char* said;  // in the error line
};

std::vector<Unreadable> unreadable_saves() {
    const Bytes good = encoded(progress_worth_keeping());
    return {
        {"a named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }, "it is a named pipe, not a file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(fs::symlink_status(p)); }, "it is a folder, not a file"},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone" / "Player.dat", p); },
         [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)) && !fs::exists(p); },
         "a link to a file that does not exist"},
        {"a file without read rights",
         [good](const fs::path& p) {
             write_bytes(p, good);
             fs::permissions(p, fs::perms::owner_write);
         },
         [good](const fs::path& p) {
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
             return read_bytes(p) == good;
         },
         "Permission denied"},
    };
}

// A save that is there but cannot be read is never replaced: the game
// plays on in memory and says so once.
TEST(SaveFileAttack, AnUnreadableSaveIsNeverWrittenOver) {
    for (const Unreadable& u : unreadable_saves()) {
        SCOPED_TRACE(u.name);
        TempFolder folder;
        const fs::path save = folder / "Player.dat";
        u.make(save);
        EXPECT_TRUE(passes_in_child([&] {
            become_ordinary_user(folder.path());
            ProgressScene scene(folder.path());
            EXPECT_FALSE(scene.sm->can_keep_progress());
            EXPECT_EQ(scene.sm->progress_notice(), "Progress cannot be saved: the save file cannot be read");
            EXPECT_EQ(scene.errors_beginning("The save file cannot be read: "), 1u);
            bool named = false;
            for (const auto& line : scene.world.log().lines()) named |= line.text.find(u.said) != std::string::npos;
            EXPECT_TRUE(named) << "the line says why";
            play_on(scene);
            EXPECT_EQ(scene.record().Levelunlocked, 1) << "play goes on in memory";
        }));
        EXPECT_TRUE(u.untouched(save));
        EXPECT_FALSE(fs::exists(damaged_copy_path(save)));
    }
}

// Read what is there; write nothing.
TEST(SaveFileAttack, AReadOnlyDataFolderStillLoadsTheSave) {
    TempFolder folder;
    const Bytes good = encoded(progress_worth_keeping());
    write_bytes(folder / "Player.dat", good);
    EXPECT_TRUE(passes_in_child([&] {
        become_ordinary_user(folder.path());
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        ProgressScene scene(folder.path());
        EXPECT_EQ(scene.record().Coins, 999);
        EXPECT_EQ(scene.record().Levelunlocked, 5);
        EXPECT_EQ(scene.sm->progress_notice(), "Progress cannot be saved: the data folder is read-only");
        EXPECT_EQ(scene.lines_beginning(engine::LogLevel::Warning, "Progress cannot be kept: cannot write into "), 1u);
        play_on(scene);
        EXPECT_EQ(scene.lines_beginning(engine::LogLevel::Warning, "") + scene.errors_beginning(""), 1u)
            << "one line, not one per save";
    }));
    EXPECT_EQ(read_bytes(folder / "Player.dat"), good);
}

// A save linked into a folder the game cannot write is replaced in that
// folder, so that is the one that counts: the player is told at the start,
// instead of every later save failing in the log only.
TEST(SaveFileAttack, ASaveLinkedIntoAReadOnlyFolderIsToldAtTheStart) {
    TempFolder folder;
    const fs::path data = folder / "data";
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(data);
    fs::create_directories(elsewhere);
    const Bytes good = encoded(progress_worth_keeping());
    write_bytes(elsewhere / "Player.dat", good);
    fs::create_symlink(elsewhere / "Player.dat", data / "Player.dat");
    EXPECT_TRUE(passes_in_child([&] {
        if (::geteuid() == 0) {
            for (const fs::path& own : {data, elsewhere}) ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
        }
        become_ordinary_user(folder.path());
        fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_exec);
        ProgressScene scene(data);
        EXPECT_EQ(scene.record().Levelunlocked, 5);
        EXPECT_EQ(scene.sm->progress_notice(), "Progress cannot be saved: the data folder is read-only");
        play_on(scene);
        EXPECT_EQ(scene.errors_beginning(""), 0u) << "no save is tried";
    }));
    EXPECT_EQ(read_bytes(elsewhere / "Player.dat"), good);
    EXPECT_TRUE(fs::is_symlink(data / "Player.dat"));
}

// The copy of a damaged save must be on disk before the save is replaced.
TEST(SaveFileAttack, ADamagedSaveStaysWhenItsCopyCannotBeKept) {
    TempFolder folder;
    Bytes damaged = encoded(progress_worth_keeping());
    damaged.resize(damaged.size() - 3);
    damaged.resize(8192, 0x5A);  // larger than the limit below, unlike a fresh save
    write_bytes(folder / "Player.dat", damaged);
    EXPECT_TRUE(passes_in_child([&] {
        // A disk that fills up: no file may grow beyond 4 KB.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{4096, 4096};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        ProgressScene scene(folder.path());
        EXPECT_EQ(scene.sm->progress_notice(), "Progress cannot be saved: the damaged save could not be copied");
        EXPECT_EQ(scene.errors_beginning("The damaged save could not be kept aside"), 1u);
        play_on(scene);
    }));
    EXPECT_EQ(read_bytes(folder / "Player.dat"), damaged);
}

TEST(SaveFileAttack, EveryDamagedSaveKeepsItsOwnCopy) {
    TempFolder folder;
    const fs::path save = folder / "Player.dat";
    const fs::path copy = damaged_copy_path(save);
    fs::create_directory(copy);  // something already stands where the copy goes
    std::vector<Bytes> damaged;
    for (std::uint8_t n = 1; n <= kept_damaged_copies + 1; ++n) {
        damaged.push_back({0x00, 0x01, n, n});
        write_bytes(save, damaged.back());
        ProgressScene scene(folder.path());
        EXPECT_TRUE(scene.sm->can_keep_progress()) << n;
        scene.sm->write_pending_save();
        EXPECT_EQ(scene.on_disk(), scene.record()) << "a sound save replaced the damaged one";
    }
    // The newest copy under the usual name, the earlier ones numbered.
    EXPECT_EQ(read_bytes(copy), damaged.back());
    for (int n = 1; n < kept_damaged_copies; ++n) {
        fs::path older = copy;
        older += "." + std::to_string(n);
        EXPECT_EQ(read_bytes(older), damaged[damaged.size() - 1 - static_cast<std::size_t>(n)]) << n;
    }
    fs::path beyond = copy;
    beyond += "." + std::to_string(kept_damaged_copies);
    EXPECT_FALSE(fs::exists(beyond)) << "only the last few are kept";
}

// A save linked into another folder (a synced one) stays a link, and the
// file it points to holds the new record.
TEST(SaveFileAttack, ALinkedSaveUpdatesTheFileItPointsTo) {
    TempFolder folder, synced;
    const fs::path target = synced / "Player.dat";
    write_bytes(target, encoded(progress_worth_keeping()));
    fs::create_symlink(target, folder / "Player.dat");
    {
        ProgressScene scene(folder.path());
        EXPECT_EQ(scene.record().Coins, 999);
        scene.cm->BuyCurrrency(1);
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "Player.dat")));
    SaveData read;
    std::string error;
    ASSERT_EQ(read_save_file(target, read, error), SaveFileRead::Loaded) << error;
    EXPECT_EQ(read.Coins, 1000);
    EXPECT_EQ(std::distance(fs::directory_iterator(synced.path()), {}), 1) << "no temporary file is left";
}

}  // namespace
}  // namespace game::test
