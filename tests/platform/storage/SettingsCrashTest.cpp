// A game can be killed at any moment (the phone's task switcher, a flat
// battery). The settings file must then still load and hold a value that was
// written completely, never a mix of two writes or a cut-off file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/storage/SettingsStore.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::TempFolder;

// A value large enough that killing the writer often lands inside a write.
std::string payload(std::int32_t generation) {
    return "generation " + std::to_string(generation) + " " +
           std::string(16 * 1024, static_cast<char>('a' + generation % 26));
}

// The generation a payload was made for, or -1 when it is not a whole payload.
std::int32_t generation_of(const std::string& value) {
    std::int32_t generation = -1;
    if (std::sscanf(value.c_str(), "generation %d", &generation) != 1) return -1;
    return value == payload(generation) ? generation : -1;
}

// The child: writes generation after generation until it is killed, reporting
// each one once the store says it is written.
[[noreturn]] void run_writer(const std::filesystem::path& file, std::int32_t first, int report) {
    Log log;
    log.set_echo(false);
    SettingsStore store = SettingsStore::open(file, log);
    const char ready = 'r';
    if (::write(report, &ready, 1) != 1) ::_exit(2);
    for (std::int32_t generation = first;; ++generation) {
        if (!store.set_string("payload", payload(generation))) ::_exit(3);
        if (::write(report, &generation, sizeof generation) != sizeof generation) ::_exit(4);
    }
}

// The last generation the child reported, or `none` when it reported none.
std::int32_t last_reported(int report, std::int32_t none) {
    std::int32_t last = none, generation = 0;
    std::size_t filled = 0;
    char* bytes = reinterpret_cast<char*>(&generation);
    for (;;) {
        const ssize_t n = ::read(report, bytes + filled, sizeof generation - filled);
        if (n <= 0) return last;
        filled += static_cast<std::size_t>(n);
        if (filled == sizeof generation) {
            last = generation;
            filled = 0;
        }
    }
}

TEST(SettingsCrashTest, KillingTheWriterAtRandomMomentsNeverLeavesABrokenFile) {
    TempFolder folder;
    const std::filesystem::path file = folder / "settings.json";
    Log log;
    log.set_echo(false);
    {
        SettingsStore store = SettingsStore::open(file, log);
        ASSERT_TRUE(store.set_string("other", "stays"));
        ASSERT_TRUE(store.set_string("payload", payload(0)));
    }
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delay_us(0, 15000);
    std::int32_t generation = 0;
    int kills_inside_a_write = 0;
    const int runs = 100;
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_ends[0]);
            run_writer(file, generation + 1, pipe_ends[1]);
        }
        ::close(pipe_ends[1]);
        // Wait until the child has loaded the store, then kill it mid-stream.
        char ready = 0;
        const bool started = ::read(pipe_ends[0], &ready, 1) == 1;
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        const std::int32_t reported = last_reported(pipe_ends[0], generation);
        ::close(pipe_ends[0]);

        // A write cut short leaves its temporary file behind.
        std::filesystem::path temp = file;
        temp += ".tmp" + std::to_string(child);
        if (std::filesystem::remove(temp)) ++kills_inside_a_write;

        log.clear();
        SettingsStore store = SettingsStore::open(file, log);
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(store.get_string("other"), "stays");
        const std::int32_t found = generation_of(store.get_string("payload"));
        // The last reported generation, or the one being written when killed.
        EXPECT_TRUE(found == reported || found == reported + 1) << "found " << found << ", last reported " << reported;
        generation = std::max(found, generation);
    }
    EXPECT_GT(generation, 0) << "the writers never finished a write";
    EXPECT_GT(kills_inside_a_write, 0) << "no kill landed inside a write";
}

}  // namespace
}  // namespace engine
