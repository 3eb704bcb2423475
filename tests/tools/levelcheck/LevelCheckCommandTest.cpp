/*
 * Runs the levelcheck program through a shell, as a process of its own, and holds its exit status
 * and printed text against a table of cases. run_levelcheck turns a case's arguments into an
 * Outcome, and the test looks for the expected phrases inside the output. The cases cover status 0
 * for a win, 1 for a failing level and 2 for a rejected command line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace levelcheck {
namespace {

const std::string levels = std::string(BL_SOURCE_DIR) + "/tests/tools/levelcheck/levels/";

struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
};

// The arguments reach the shell unquoted, so that one string can carry several options and files.
Outcome run_levelcheck(const std::string& arguments) {
    Outcome out;
    FILE* pipe = ::popen((std::string("'") + BL_LEVELCHECK + "' " + arguments + " 2>&1").c_str(), "r");
    // A pipe that cannot be opened leaves the status at -1, which no case expects.
    if (!pipe) return out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.output.append(chunk, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code: an exit with 2 unpacks to 2, and an end by a
    // signal becomes -1.
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// The checker run as a designer or the build runs it: its exit status is
// what a script or the test of the shipped levels goes by.
TEST(LevelCheckCommand, ExitsWithTheVerdictAndSaysWhy) {
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"a winnable level",
         levels + "three_reds.json",
         0,
         {"three_reds.json: level 1: 3 stars in 3 throws (4 4 4)", "1 levels: 1 won with 3 stars, 0 failing"}},
        {"a level that cannot give 3 stars, after one that can",
         levels + "three_reds.json " + levels + "green_in_the_way.json",
         1,
         {"green_in_the_way.json: level 2: FAILS: cannot be won with 3 stars",
          "2 levels: 1 won with 3 stars, 1 failing"}},
        {"no jobs at all",
         "--jobs 0 " + levels + "three_reds.json",
         2,
         {"levelcheck: --jobs needs a whole number above 0, not \"0\"", "usage: levelcheck"}},
        {"a negative number of jobs",
         "--jobs -1 " + levels + "three_reds.json",
         2,
         {"levelcheck: --jobs needs a whole number above 0, not \"-1\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run_levelcheck(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.output;
        for (const std::string& line : c.says) EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace levelcheck
