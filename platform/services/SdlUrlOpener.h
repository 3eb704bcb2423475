#pragma once
#include "platform/log/Log.h"
#include "platform/services/UrlFilter.h"
#include "platform/services/UrlOpener.h"

namespace engine {

// Hands allowed addresses to the system through SDL_OpenURL (on a Linux
// desktop SDL starts "xdg-open" with the address as its one argument, no
// shell between; on Android it sends a view intent). Refused addresses are
// a warning in the log.
class SdlUrlOpener final : public UrlOpener {
public:
    // `log` must outlive it.
    SdlUrlOpener(UrlFilter filter, Log& log) : filter_(std::move(filter)), log_(&log) {}
    bool open(std::string_view url) override;

private:
    UrlFilter filter_;
    Log* log_;
};

// Headless runs (tests, replays, screenshots) open nothing on the machine:
// an allowed address is only an info line, a refused one the same warning.
class HeadlessUrlOpener final : public UrlOpener {
public:
    HeadlessUrlOpener(UrlFilter filter, Log& log) : filter_(std::move(filter)), log_(&log) {}
    bool open(std::string_view url) override;

private:
    UrlFilter filter_;
    Log* log_;
};

}  // namespace engine
