#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/services/JvmBridge.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The JVM library's path comes from the deployment: what is not a file
// there is refused before it is loaded, and a named pipe is not waited on.
TEST(JvmBridge, LoadsNoLibraryThatIsNotAFile) {
    test_support::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "libjvm.so").c_str(), 0600), 0);
    const struct {
        std::filesystem::path libjvm;
        const char* said;
    } cases[] = {
        {folder / "libjvm.so", "named pipe"},
        {folder.path(), "folder"},
        {"/dev/zero", "device"},
        {folder / "missing.so", "missing.so"},
    };
    for (const auto& c : cases) {
        JvmBridge bridge(JvmSetup{c.libjvm, {}});
        EXPECT_FALSE(bridge.running()) << c.libjvm;
        EXPECT_NE(bridge.failure().find(c.said), std::string::npos) << bridge.failure();
    }
}

}  // namespace
}  // namespace engine
