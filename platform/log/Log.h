#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Lines are echoed to stderr (unless muted) and the most
// recent ones are kept, so tests can assert on the exact texts.
class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    void set_echo(bool echo) { echo_ = echo; }
    const std::deque<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines written since the log began, kept or not (clear() does not reset it).
    std::size_t written() const { return written_; }

    // How many kept lines equal `text` (any level).
    std::size_t count(std::string_view text) const;
    // How many kept lines at `level` begin with `prefix`.
    std::size_t count_prefix(LogLevel level, std::string_view prefix) const;
    bool contains(std::string_view text) const { return count(text) > 0; }

    static constexpr std::size_t kept_lines = 10000;

private:
    std::deque<LogLine> lines_;
    std::size_t written_ = 0;
    bool echo_ = true;
};

const char* to_string(LogLevel level);

}  // namespace engine
