/*
 * Opens a fresh log file for each run and writes lines to it up to a size limit. open is the only
 * way to make a LogFile, so file_ is non-null for the whole life of the object, and the destructor
 * closes it.
 */
#include "platform/log/LogFile.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace engine {

LogFile::~LogFile() {
    std::fclose(file_);
}

std::unique_ptr<LogFile> LogFile::open(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::path older = path;
        older += ".1";
        // Replaces an older ".1" file. A failed rename is ignored, and the fopen below then
        // empties the existing file.
        std::filesystem::rename(path, older, ec);
    } else if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        // Never writes into a pipe, a device or through a dangling link.
        error = path.string() + " is not a regular file";
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // A crash keeps every line written before it.
    std::setvbuf(file, nullptr, _IOLBF, 4096);
    return std::unique_ptr<LogFile>(new LogFile(file));
}

void LogFile::write(LogLevel level, std::string_view text) {
    if (full_) return;
    // 12 covers the longest decoration, "[warning] " and the newline, which take 11 bytes, so
    // bytes_ never counts too little.
    const std::size_t size = text.size() + 12;
    if (bytes_ + size > max_bytes) {
        // Stays set, so a shorter line that would still fit is not written after the closing
        // message.
        full_ = true;
        std::fprintf(file_, "[warning] The log file is full; later lines are not written\n");
        std::fflush(file_);
        return;
    }
    bytes_ += size;
    std::fprintf(file_, "[%s] %.*s\n", to_string(level), static_cast<int>(text.size()), text.data());
}

}  // namespace engine
