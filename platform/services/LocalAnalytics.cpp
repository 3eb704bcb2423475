/*
 * Stamps each event with the clock, keeps it in a bounded list and, when a file is set, appends it
 * there as a line of JSON. Events come in through add(), which calls append(), which first lets
 * move_aside_when_full() rotate the file. A file error ends as a warning at most, and the event is
 * in memory by then.
 */
#include "platform/services/LocalAnalytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/storage/Clock.h"
#include "platform/storage/RegularFile.h"

namespace engine {

std::size_t LocalAnalytics::count(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

std::string LocalAnalytics::line_of(const AnalyticsEvent& event) {
    // Keeps the keys in the order they are set, so a line starts with "event"; plain
    // nlohmann::json would sort them.
    nlohmann::ordered_json j;
    j["event"] = event.name;
    if (event.name == "store_item_click") {
        j["item"] = event.item;
        j["store"] = "soft";
    } else {
        j["level"] = event.level;
    }
    j["ticks"] = event.ticks;
    // Item ids come from content; bytes that are not UTF-8 are replaced rather than refused.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalytics::add(AnalyticsEvent event) {
    event.ticks = clock_->now_ticks();
    // The oldest event makes room first, so the list stays in order and never passes 10000.
    if (events_.size() >= kept_events) events_.erase(events_.begin());
    events_.push_back(std::move(event));
    if (!file_.empty()) append(events_.back());
}

void LocalAnalytics::move_aside_when_full() {
    std::error_code failure;
    const std::uintmax_t size = std::filesystem::file_size(file_, failure);
    // A size that cannot be read, as before the first event creates the file, means there is
    // nothing to move. The check comes before the write, so a file one byte short of the limit
    // still takes a whole line and is moved at the next event.
    if (failure || size < max_file_bytes_) return;
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, failure);
    if (failure && log_) log_->warning("Cannot move " + file_.string() + " aside: " + failure.message());
}

void LocalAnalytics::append(const AnalyticsEvent& event) {
    move_aside_when_full();
    // Only into a regular file: a named pipe in its place would hold the
    // game at its first event.
    std::string error;
    // Leaves on success, and on each failure after the first, so a full disk gives one warning and
    // not one per event.
    if (append_to_regular_file(file_, line_of(event) + '\n', error) || warned_) return;
    warned_ = true;
    if (log_)
        log_->warning("Cannot write analytics events to " + file_.string() + " (" + error +
                      "); they are kept in memory only");
}

}  // namespace engine
