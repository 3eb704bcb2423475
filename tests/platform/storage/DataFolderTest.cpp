/*
 * Checks how the game finds its data folder: an override comes first, then an absolute
 * XDG_DATA_HOME, then the home folder, which the user database gives when HOME is unset. Resolving
 * also creates the folder, while locate() and platform_folder() are used here just for the path
 * they give. ScopedEnv steers the environment and puts it back at the end of its scope, so the
 * tests do not affect each other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/storage/ChildProcess.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::ScopedEnv;
using testing::TempFolder;

// Resolves and records a failure with its reason. EXPECT is used because ASSERT cannot return from
// a function with a result; the empty path then fails the caller's comparison as well.
std::filesystem::path resolved(const std::filesystem::path& override_dir) {
    std::string error;
    const std::optional<DataFolder> folder = DataFolder::resolve(override_dir, error);
    EXPECT_TRUE(folder.has_value()) << error;
    return folder ? folder->path() : std::filesystem::path();
}

TEST(DataFolderTest, TheOverrideWinsAndIsCreatedPrivateAndAbsolute) {
    TempFolder temp;
    // Without the override this folder would be chosen, so its absence afterwards shows that the
    // override kept it from being created.
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").string());
    const std::filesystem::path wanted = temp / "deep" / "data";
    std::string error;
    // The added slash must not survive: as paths, "data/" and "data" compare unequal, because the
    // first ends in an empty element.
    const std::optional<DataFolder> folder = DataFolder::resolve(wanted.string() + "/", error);
    ASSERT_TRUE(folder.has_value()) << error;
    EXPECT_EQ(folder->path(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_FALSE(std::filesystem::exists(temp / "xdg"));
    // An exact comparison: the owner may do everything, and group and others get no rights.
    EXPECT_EQ(std::filesystem::status(wanted).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(folder->path_of("settings.json"), wanted / "settings.json");
    EXPECT_EQ(folder->path().string() + "/Player.dat", (wanted / "Player.dat").string());

    // A relative override is taken from the working folder of the start.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked.
    std::filesystem::current_path(temp.path());
    const std::filesystem::path relative = resolved("here/./data");
    std::filesystem::current_path(before);
    EXPECT_EQ(relative, temp / "here" / "data");
}

// Where a platform has no XDG folders the game takes SDL's folder for it;
// on this desktop SDL's answer is the same folder the XDG rules give.
TEST(DataFolderTest, ThePlatformsFolderIsSdlsAndAgreesWithXdgHere) {
    TempFolder temp;
    ScopedEnv home("HOME", (temp / "home").string());
    ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").string());
    std::string error;
    const std::filesystem::path folder = DataFolder::platform_folder(error);
    ASSERT_FALSE(folder.empty()) << error;
    // The empty last element gives the expected path a trailing separator. Normalising keeps that
    // separator, so SDL's answer has to end in one too.
    EXPECT_EQ(folder.lexically_normal(), (temp / "xdg" / "bottle-lanes" / "").lexically_normal());
    EXPECT_EQ(resolved({}), temp / "xdg" / "bottle-lanes");
}

TEST(DataFolderTest, WithoutOverrideUsesXdgDataHomeElseHome) {
    TempFolder temp;
    ScopedEnv home("HOME", (temp / "home").string());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (temp / "xdg").string());
        EXPECT_EQ(resolved({}), temp / "xdg" / "bottle-lanes");
    }
    {
        // With nullopt the variable is removed, which is a different case from the empty value
        // tried below.
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(resolved({}), temp / "home" / ".local" / "share" / "bottle-lanes");
    }
    // Empty or relative values of XDG_DATA_HOME are ignored.
    for (const char* ignored : {"", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(resolved({}), temp / "home" / ".local" / "share" / "bottle-lanes");
    }
    // The checks above compare paths; this one shows that the folder was made too, with its
    // parents, since the test itself never creates "home".
    EXPECT_TRUE(std::filesystem::is_directory(temp / "home" / ".local" / "share" / "bottle-lanes"));
}

TEST(DataFolderTest, WithoutHomeTheUserDatabaseGivesTheHomeFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    std::string error;
    // locate() only, so the test leaves the real home folder alone.
    const std::optional<std::filesystem::path> folder = DataFolder::locate({}, error);
    ASSERT_TRUE(folder.has_value()) << error;
    EXPECT_TRUE(folder->is_absolute());
    // The home folder depends on who runs the test, so just the fixed end of the path is compared.
    EXPECT_TRUE(folder->string().ends_with("/.local/share/bottle-lanes")) << *folder;
}

TEST(DataFolderTest, AFolderThatCannotBeMadeGivesAReason) {
    TempFolder temp;
    testing::write_text(temp / "file", "not a folder");
    // The first path is itself a regular file, the second would need a folder below that file.
    for (const std::filesystem::path& bad : {temp / "file", temp / "file" / "below"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(DataFolder::resolve(bad, error).has_value());
        // The reason must hold the full path that was asked for; for the second case, naming just
        // the parent file would not match.
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    }
}

// The player's progress in a folder that cannot be written is still read.
TEST(DataFolderTest, AReadOnlyFolderIsStillTheDataFolder) {
    TempFolder temp;
    const std::filesystem::path data = temp / "data";
    // Root is not held back by permission bits, so the check has to run as an ordinary user, and
    // in a child so that this process keeps its own rights.
    EXPECT_TRUE(testing::passes_in_child([&] {
        testing::become_ordinary_user(temp.path());
        std::filesystem::create_directory(data);
        // Without the write right, files in the folder can be listed and opened but no new one can
        // be created.
        std::filesystem::permissions(data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        std::string error;
        const std::optional<DataFolder> folder = DataFolder::resolve(data, error);
        // Resolving succeeds on the existing folder; that it cannot be written is found by the
        // separate check below.
        ASSERT_TRUE(folder.has_value()) << error;
        EXPECT_FALSE(folder_is_writable(folder->path(), error));
        EXPECT_NE(error.find(data.string()), std::string::npos) << error;
    }));
}

}  // namespace
}  // namespace engine
