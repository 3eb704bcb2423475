#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace test_support {

// The remote-settings test server (remote_settings_server.py) on
// 127.0.0.1, serving the files of its own temporary folder. It stops when
// this object goes (its standard input closes) or after two minutes.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::string& name) : folder_("http-" + name) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string script = std::string(BL_SOURCE_DIR) + "/tests/support/remote_settings_server.py";
        std::string dir = folder_.string();
        char* argv[] = {const_cast<char*>("/usr/bin/python3"), script.data(), dir.data(), nullptr};
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        stdin_ = in[1];
        if (FILE* f = ::fdopen(out[0], "r")) {
            if (std::fscanf(f, "%d", &port_) != 1) port_ = 0;
            std::fclose(f);
        }
    }
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void stop() {
        if (stdin_ >= 0) ::close(stdin_);
        stdin_ = -1;
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    int port() const { return port_; }
    std::string url(const std::string& file) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + file; }
    // What the server answers for `file` from now on.
    void serve(const std::string& file, const std::string& body) const {
        std::ofstream(folder_ / file, std::ios::binary) << body;
    }
    // While held, answers wait.
    void hold(bool on) const {
        if (on)
            std::ofstream(folder_ / "hold") << "";
        else
            std::filesystem::remove(folder_ / "hold");
    }

private:
    TempFolder folder_;  // removed after the server has stopped
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

}  // namespace test_support
