#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace game::test {

// A temporary folder with the file the test tracker records its calls in
// (CLICKZIN_RECORD), and the jars of the tracker and of the desktop's
// stand-in activity. A process holds one JVM, started with the class path
// of its first bridge: CTest runs each test in a process of its own.
class JvmFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("CLICKZIN_RECORD", record_file().c_str(), 1);
        ::unsetenv("CLICKZIN_FAIL");
    }

    std::filesystem::path record_file() const { return dir / "calls.txt"; }
    // The calls the tracker saw, one a line.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        std::ifstream in(record_file());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    static std::filesystem::path tracker_jar() { return BL_TEST_TRACKER_JAR; }
    static std::filesystem::path activity_jar() { return BL_TEST_ACTIVITY_JAR; }
    static std::filesystem::path libjvm() { return BL_TEST_LIBJVM; }

    test_support::TempFolder dir{"jvm"};
};

}  // namespace game::test
