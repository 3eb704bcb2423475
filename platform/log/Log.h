#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/log/ProgrammerError.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogFile;

// The game's log. The most recent lines are kept, so tests and scripts can
// assert on the exact texts. Every line goes to the log file (once one is
// attached); warnings and errors are also echoed through SDL's log (stderr
// on the desktop, the system log on a phone), info lines only when verbose.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // False mutes the echo altogether (tests that expect warnings).
    void set_echo(bool echo) { echo_ = echo; }
    // True echoes info lines too.
    void set_verbose(bool verbose) { verbose_ = verbose; }
    // From now on every line also goes to `file`, beginning with the lines
    // kept so far. False (with an info line) when it cannot be written.
    bool attach_file(const std::filesystem::path& file);

    const std::deque<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines written since the log began, kept or not (clear() does not reset it).
    std::size_t written() const { return written_; }

    // How many kept lines equal `text` (any level).
    std::size_t count(std::string_view text) const;
    // How many kept lines at `level` begin with `prefix`.
    std::size_t count_prefix(LogLevel level, std::string_view prefix) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    // True the first time this log is given `key`: for what is said once.
    bool first_time(std::string_view key) { return once_.emplace(key).second; }
    // What a programmer error reported to this log does; the build's policy
    // unless a test asks for the other one (ProgrammerError.h).
    ProgrammerErrorPolicy programmer_error_policy() const {
        return policy_.value_or(engine::programmer_error_policy());
    }
    void set_programmer_error_policy(ProgrammerErrorPolicy policy) { policy_ = policy; }

    static constexpr std::size_t kept_lines = 10000;

private:
    std::deque<LogLine> lines_;
    std::size_t written_ = 0;
    bool echo_ = true;
    bool verbose_ = false;
    std::unique_ptr<LogFile> file_;
    std::set<std::string, std::less<>> once_;
    std::optional<ProgrammerErrorPolicy> policy_;
};

const char* to_string(LogLevel level);

// On the desktop, SDL's log writes "[level] text" lines to stderr, the form
// scripts and tools read; elsewhere SDL's own output (a phone's system log)
// stays.
void use_plain_log_output();

}  // namespace engine
