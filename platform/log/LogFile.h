#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {

// "bottle-lanes.log" in the data folder: every line of this run, as the
// echo writes them. The previous run's file is kept as ".1"; a run stops
// writing at max_bytes with one last line saying so.
class LogFile {
public:
    static constexpr const char* file_name = "bottle-lanes.log";
    static constexpr std::size_t max_bytes = 4 << 20;

    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    ~LogFile();

    // Opens `path` afresh; nothing (and why in `error`) when it cannot.
    static std::unique_ptr<LogFile> open(const std::filesystem::path& path, std::string& error);

    void write(LogLevel level, std::string_view text);

private:
    explicit LogFile(std::FILE* file) : file_(file) {}

    std::FILE* file_;
    std::size_t bytes_ = 0;
    bool full_ = false;
};

}  // namespace engine
