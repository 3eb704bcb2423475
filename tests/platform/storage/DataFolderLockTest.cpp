#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "platform/storage/DataFolderLock.h"
#include "tests/platform/storage/ChildProcess.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::TempFolder;
using State = DataFolderLock::State;

State take(const std::filesystem::path& folder) {
    std::string error;
    return DataFolderLock::take(folder, error).state();
}

// The first copy owns the folder for as long as it holds the lock; a second
// one finds it taken, and takes it once the first has let go.
TEST(DataFolderLock, OneCopyAtATimeOwnsTheFolder) {
    TempFolder folder;
    std::string error;
    std::optional<DataFolderLock> first = DataFolderLock::take(folder.path(), error);
    EXPECT_EQ(first->state(), State::Owned) << error;
    EXPECT_EQ(take(folder.path()), State::HeldElsewhere);
    EXPECT_TRUE(engine::testing::passes_in_child([&] { EXPECT_EQ(take(folder.path()), State::HeldElsewhere); }))
        << "another process finds it taken too";

    DataFolderLock moved = std::move(*first);
    first.reset();
    EXPECT_EQ(take(folder.path()), State::HeldElsewhere) << "a moved lock is still held";
    { DataFolderLock gone = std::move(moved); }
    EXPECT_EQ(take(folder.path()), State::Owned);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / DataFolderLock::file_name));
}

// A folder where no lock file can be made has nothing to share, and says why.
TEST(DataFolderLock, AFolderWithoutALockFileIsNotTaken) {
    TempFolder folder;
    std::string error;
    EXPECT_EQ(DataFolderLock::take(folder / "missing", error).state(), State::NotTaken);
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    std::filesystem::create_symlink(folder / "elsewhere", folder / DataFolderLock::file_name);
    error.clear();
    EXPECT_EQ(DataFolderLock::take(folder.path(), error).state(), State::NotTaken) << "a link is never followed";
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
}

}  // namespace
}  // namespace engine
