/*
 * Reports a mistake in the code with its place in the source tree, then either stops the process
 * or logs it once and returns.
 */
#include "platform/log/ProgrammerError.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Log.h"

namespace engine {

namespace {

// The source tree's root, read off this file's own place in it.
std::string_view source_root() {
    // If the compiler names this file '/src/platform/log/ProgrammerError.cpp', the root is
    // '/src/'. A name that does not end in self gives an empty root, and place_text then keeps
    // full names.
    constexpr std::string_view self = "platform/log/ProgrammerError.cpp";
    std::string_view here = SourcePlace::current().file_name();
    return here.ends_with(self) ? here.substr(0, here.size() - self.size()) : std::string_view{};
}

}  // namespace

__attribute__((weak)) ProgrammerErrorPolicy programmer_error_policy() {
#ifdef BL_STOP_ON_PROGRAMMER_ERRORS
    return ProgrammerErrorPolicy::Stop;
#else
    return ProgrammerErrorPolicy::LogOnce;
#endif
}

std::string place_text(const SourcePlace& where) {
    std::string_view file = where.file_name();
    const std::string_view root = source_root();
    if (!root.empty() && file.starts_with(root)) file.remove_prefix(root.size());
    return std::string(file) + ":" + std::to_string(where.line_number());
}

void programmer_error(Log& log, std::string_view what, SourcePlace where) {
    programmer_error(log, what, where, log.programmer_error_policy());
}

void programmer_error(Log& log, std::string_view what, SourcePlace where, ProgrammerErrorPolicy policy) {
    const std::string place = place_text(where);
    const std::string line = "Programmer error at " + place + ": " + std::string(what);
    if (policy == ProgrammerErrorPolicy::Stop) {
        log.error(line);
        // The log's echo may be muted, so the line also goes straight to stderr, flushed because
        // abort need not flush streams.
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
    // The key holds place and text, so one place reporting two different texts logs both, each
    // once per log.
    if (log.first_time(place + " " + std::string(what))) log.error(line);
}

}  // namespace engine
