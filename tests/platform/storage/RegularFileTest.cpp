/*
 * Puts pipes, a folder and a device where a regular file is expected, then checks that opening and
 * appending both refuse them with a message telling the path and the kind. A second test covers
 * the ordinary case, where appending makes the file and adds to its end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/RegularFile.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::read_text;
using testing::TempFolder;

// Nothing but a regular file is opened, for reading or writing, and none
// of the others is waited on: a pipe with no other end, a pipe someone
// reads, a folder, a device.
TEST(RegularFileTest, OpensOnlyRegularFilesAndNeverWaits) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "read pipe").c_str(), 0600), 0);
    // With this end open, the pipe could be opened for writing at once, so a refusal must come
    // from its kind and not from a failed open. O_NONBLOCK lets this call return though nobody
    // writes.
    const int reader = ::open((folder / "read pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::filesystem::create_directory(folder / "folder");
    const struct {
        std::filesystem::path path;
        const char* said;
    } cases[] = {
        {folder / "pipe", "it is a named pipe, not a file"},
        {folder / "read pipe", "it is a named pipe, not a file"},
        {folder / "folder", "it is a folder, not a file"},
        {"/dev/null", "it is a device, not a file"},
    };
    for (const auto& c : cases) {
        // On the pipe with no other end, a plain blocking open would hang in either mode.
        for (int flags : {O_RDONLY, O_WRONLY | O_APPEND | O_CREAT}) {
            std::string error;
            EXPECT_EQ(open_regular_file(c.path, flags, error), -1) << c.path << " " << flags;
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
            EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        }
        std::string error;
        EXPECT_FALSE(append_to_regular_file(c.path, "event\n", error)) << c.path;
    }
    ::close(reader);
}

TEST(RegularFileTest, AppendsToAFileMadeWhenMissing) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(append_to_regular_file(folder / "log", "one\n", error)) << error;
    ASSERT_TRUE(append_to_regular_file(folder / "log", "two\n", error)) << error;
    EXPECT_EQ(read_text(folder / "log"), "one\ntwo\n");
    // A missing file is made, but a missing folder is not.
    EXPECT_FALSE(append_to_regular_file(folder / "missing" / "log", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
