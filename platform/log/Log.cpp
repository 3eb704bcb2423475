#include "platform/log/Log.h"

#include <cstdio>

namespace engine {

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

void Log::write(LogLevel level, std::string_view text) {
    if (echo_) {
        std::fprintf(stderr, "[%s] %.*s\n", to_string(level), static_cast<int>(text.size()), text.data());
    }
    ++written_;
    if (lines_.size() == kept_lines) lines_.pop_front();
    lines_.push_back({level, std::string(text)});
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
