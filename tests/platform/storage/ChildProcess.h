#pragma once
// Runs part of a test in a child process, for conditions that must not
// touch the test process itself: other users' rights, a file size limit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace engine::testing {

// Whether `body`, run in a child process, passed its checks.
inline bool passes_in_child(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a child: carries on as an ordinary user (when the tests run as root),
// owning `folder`, so the rights of files made by the test hold for it.
inline void become_ordinary_user(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return;
    constexpr uid_t nobody = 65534;
    if (::chown(folder.c_str(), nobody, nobody) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
        ADD_FAILURE() << "cannot become an ordinary user";
}

}  // namespace engine::testing
