#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/Analytics.h"

namespace engine {

class Clock;

struct AnalyticsEvent {
    std::string name;        // "level_start", "level_complete", "game_over", "level_skip", "store_item_click"
    int level = 0;           // the level events
    std::string item;        // the store event
    std::int64_t ticks = 0;  // the local clock when it happened
    bool operator==(const AnalyticsEvent&) const = default;
};

// Events that stay on the machine: every event is kept in memory and, when
// a file is given, appended to it as one line of JSON, e.g.
//   {"event":"level_complete","level":3,"ticks":638396640000000000}
//   {"event":"store_item_click","item":"Chick","store":"soft","ticks":...}
// The file is opened for each event. Once it holds max_file_bytes, it is
// moved aside as "<name>.1" (replacing the one before) and a fresh file
// begins, so the two never hold much more than twice that. A write that
// fails is logged once as a warning; the game carries on and later events
// are still tried.
class LocalAnalytics final : public Analytics {
public:
    // The file's usual name in the data folder.
    static constexpr std::string_view file_name = "analytics.log";
    static constexpr std::size_t kept_events = 10000;
    // Some ten thousand events: years of play.
    static constexpr std::uintmax_t default_max_file_bytes = 1u << 20;

    // In memory only (tests). `clock` must outlive it.
    explicit LocalAnalytics(const Clock& clock) : clock_(&clock) {}
    // Also appended to `file`; `clock` and `log` must outlive it.
    LocalAnalytics(const Clock& clock, std::filesystem::path file, Log& log,
                   std::uintmax_t max_file_bytes = default_max_file_bytes)
        : clock_(&clock), file_(std::move(file)), log_(&log), max_file_bytes_(max_file_bytes) {}

    void level_start(int level) override { add({"level_start", level, {}, 0}); }
    void level_complete(int level) override { add({"level_complete", level, {}, 0}); }
    void game_over(int level) override { add({"game_over", level, {}, 0}); }
    void level_skip(int level) override { add({"level_skip", level, {}, 0}); }
    void store_item_click(std::string item) override { add({"store_item_click", 0, std::move(item), 0}); }

    // The latest events, oldest first (at most kept_events).
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::size_t count(std::string_view name) const;
    const std::filesystem::path& file() const { return file_; }

    // The line an event is written as (without its newline).
    static std::string line_of(const AnalyticsEvent& event);

private:
    void add(AnalyticsEvent event);
    void append(const AnalyticsEvent& event);
    void move_aside_when_full();

    const Clock* clock_;
    std::filesystem::path file_;
    Log* log_ = nullptr;
    std::uintmax_t max_file_bytes_ = default_max_file_bytes;
    std::vector<AnalyticsEvent> events_;
    bool warned_ = false;
};

}  // namespace engine
