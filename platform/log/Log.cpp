/*
 * Sends each log line to up to three places: SDL's log as an echo, the attached file, and a
 * bounded list in memory. Log::write does all three, and the echo settings affect only the first.
 * The list also serves attach_file, which replays it so that the file holds lines written before
 * it was opened.
 */
#include "platform/log/Log.h"

#include <SDL_log.h>

#include <cstdio>

#include "platform/log/LogFile.h"

namespace engine {

namespace {

SDL_LogPriority priority_of(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return SDL_LOG_PRIORITY_INFO;
        case LogLevel::Warning:
            return SDL_LOG_PRIORITY_WARN;
        case LogLevel::Error:
            return SDL_LOG_PRIORITY_ERROR;
    }
    // Reached only by a value outside the enumerators, which is treated as the most serious level.
    return SDL_LOG_PRIORITY_ERROR;
}

const char* level_name(SDL_LogPriority priority) {
    // SDL's priorities are ordered, so anything below info, such as debug, also counts as info,
    // and anything above warning as error.
    if (priority <= SDL_LOG_PRIORITY_INFO) return "info";
    if (priority == SDL_LOG_PRIORITY_WARN) return "warning";
    return "error";
}

void plain_output(void*, int, SDL_LogPriority priority, const char* message) {
    std::fprintf(stderr, "[%s] %s\n", level_name(priority), message);
}

}  // namespace

const char* to_string(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void use_plain_log_output() {
#if !defined(__ANDROID__)
    SDL_LogSetOutputFunction(plain_output, nullptr);
#endif
}

// Defined here, where LogFile is a complete type, because the unique_ptr member needs that to
// delete it.
Log::Log() = default;
Log::~Log() = default;

void Log::write(LogLevel level, std::string_view text) {
    if (echo_ && (verbose_ || level != LogLevel::Info)) {
        // The text is passed as an argument, not as the format, so a % in it stays literal; the
        // explicit length is needed because a string_view need not end in NUL.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority_of(level), "%.*s", static_cast<int>(text.size()),
                       text.data());
    }
    if (file_) file_->write(level, text);
    ++written_;
    if (lines_.size() == kept_lines) lines_.pop_front();
    lines_.push_back({level, std::string(text)});
}

bool Log::attach_file(const std::filesystem::path& file) {
    std::string error;
    file_ = LogFile::open(file, error);
    if (!file_) {
        // Not worth a warning: a read-only data folder has had its own.
        info("Cannot write the log file: " + error);
        return false;
    }
    // Writes straight to the file, so replayed lines are neither echoed nor counted again. Lines
    // already dropped from the list do not reach the file.
    for (const LogLine& line : lines_) file_->write(line.level, line.text);
    return true;
}

std::size_t Log::count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.text == text;
    return n;
}

std::size_t Log::count_prefix(LogLevel level, std::string_view prefix) const {
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.level == level && line.text.starts_with(prefix);
    return n;
}

}  // namespace engine
