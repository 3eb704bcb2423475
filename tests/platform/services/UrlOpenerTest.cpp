#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/SdlUrlOpener.h"
#include "platform/services/UrlFilter.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The address is a std::string because one case is built from the filter's length limit.
struct Case {
    std::string url;
    bool allowed;
};

TEST(UrlFilter, OpensWebAndStoreAddressesOnly) {
    const UrlFilter filter("market");
    // Schemes match in any letter case. Blanks, control characters and bytes outside ASCII are
    // refused wherever they stand, and a web address needs a host. The last case adds max_length
    // letters to a prefix, so it is too long whatever the limit is.
    const Case cases[] = {
        {"https://bottlelanes.example/update", true},
        {"http://bottlelanes.example", true},
        {"HTTPS://bottlelanes.example/a?b=c&d=%20e", true},
        {"market://details?id=com.bottlelanes.game", true},
        {"Market://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {" https://bottlelanes.example", false},
        {"https://bottlelanes.example ", false},
        {"https://bottle lanes.example", false},
        {"https://bottlelanes.example/\nrm -rf", false},
        {"https://bottlelanes.example/\xc3\xa9", false},
        {"https:///no-host", false},
        {"https:", false},
        {"https//missing-colon", false},
        {"market:", false},
        {"intent://scan/#Intent;end", false},
        {"mailto:someone@bottlelanes.example", false},
        {"-https://bottlelanes.example", false},
        {"", false},
        {"https://bottlelanes.example/" + std::string(UrlFilter::max_length, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.allows(c.url), c.allowed) << c.url;
}

TEST(UrlFilter, WithoutAStoreSchemeOnlyWebAddressesPass) {
    const UrlFilter none;
    EXPECT_FALSE(none.allows("market://details?id=x"));
    EXPECT_TRUE(none.allows("https://bottlelanes.example"));
    // A deployment cannot open files, shares, remote shells or scripts by
    // calling them the store's: only the stores' own schemes are taken.
    for (const char* scheme : {"file", "JavaScript", "1bad", "smb", "ftp", "sftp", "nfs", "ssh", "telnet", "vnc",
                               "ms-msdt", "mailto", "intent", "data"})
        EXPECT_FALSE(UrlFilter(scheme).allows(std::string(scheme) + "://host/share")) << scheme;
    // A store scheme replaces another, it does not add to it: this filter takes "itms-apps" and,
    // on the next line, refuses "market".
    EXPECT_TRUE(UrlFilter("itms-apps").allows("itms-apps://apps.example/app/id1"));
    EXPECT_FALSE(UrlFilter("itms-apps").allows("market://details?id=x"));
}

// A fake xdg-open first on PATH writes the one argument it was given.
class SystemHandler : public ::testing::Test {
protected:
    // The script fails unless it gets exactly one argument. It writes to a .tmp file and then
    // renames it, so "opened" appears with its full content and a reader that sees the name cannot
    // catch it half written.
    void SetUp() override {
        const auto script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n[ $# -eq 1 ] || exit 3\nprintf '%s' \"$1\" > \""
                              << (dir / "opened").string() << ".tmp\"\nmv \"" << (dir / "opened").string()
                              << ".tmp\" \"" << (dir / "opened").string() << "\"\n";
        // Without the execute permission the script would be passed over in the search of PATH.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // getenv gives null for an unset variable, which a std::string cannot be assigned from.
        old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (dir.string() + ":" + old_path).c_str(), 1);
        log.set_echo(false);
    }
    // PATH belongs to the whole process, so it is put back for the tests that run after this one.
    void TearDown() override { ::setenv("PATH", old_path.c_str(), 1); }
    // What the handler received, once it has written it (bounded wait: SDL
    // starts the handler in a process of its own).
    std::string opened() {
        // Waits at most 500 x 10 ms, 5 s. If nothing arrives the result is an empty text, which
        // fails the caller's comparison.
        for (int i = 0; i < 500 && !std::filesystem::exists(dir / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "opened");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test_support::TempFolder dir{"xdg"};
    std::string old_path;
    Log log;
};

TEST_F(SystemHandler, ReceivesTheAddressUnchanged) {
    SdlUrlOpener opener(UrlFilter("market"), log);
    // Holds what a shell would act on: a semicolon, quotes, a pipe and two forms of command
    // substitution. Had one run, "id>x" would have left a file named x in the working folder,
    // which is looked for at the end.
    const std::string url = "https://bottlelanes.example/update?from=game&v=1;$(id>x)'\"`id>x`|id>x";
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(opened(), url);
    EXPECT_FALSE(std::filesystem::exists("x")) << "no shell ever saw the address";
}

TEST_F(SystemHandler, NeverSeesARefusedAddress) {
    SdlUrlOpener opener(UrlFilter("market"), log);
    // Refusal shows in two ways: open() returns false and one warning is logged.
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "Not opening an address: "), 1u);
    // A second, allowed address through the same opener shows that an earlier refusal does not
    // block later ones.
    ASSERT_TRUE(opener.open("market://details?id=com.bottlelanes.game"));
    EXPECT_EQ(opened(), "market://details?id=com.bottlelanes.game") << "only the allowed one reached it";
}

}  // namespace
}  // namespace engine
