/*
 * Answers integer lookups from a map that is filled from the cache file first and then from at
 * most one fetch per object. The constructor reads the cache and starts the worker, which leaves
 * its result in `result_`; poll() collects it, joins the worker and calls take(), which parses the
 * document, replaces the values and writes the cache. The worker never touches `values_` or
 * `revision_`, so these need no lock.
 */
#include "platform/services/HttpRemoteSettings.h"

#include <span>
#include <vector>

#include "platform/storage/AtomicFile.h"

#ifdef __EMSCRIPTEN__
namespace engine {
// The browser build links no HTTP library: the kept values still count.
class CurlLibrary {};
}  // namespace engine
#else
#include "platform/services/CurlLibrary.h"
#endif

namespace engine {

HttpRemoteSettings::HttpRemoteSettings(RemoteSettingsSetup setup, Log& log) : setup_(std::move(setup)), log_(&log) {
    load_cache();
    if (setup_.url.empty()) return;
#ifdef __EMSCRIPTEN__
    log_->warning("Remote settings are not fetched: the browser build has no HTTP library");
#else
    curl_ = std::make_unique<CurlLibrary>();
    if (!curl_->ready()) {
        log_->warning("Remote settings are not fetched: " + curl_->error());
        return;
    }
    // Started only once `curl_` is set, as the worker uses it at once. Neither `curl_` nor
    // `setup_` changes after this, so the lock is needed for `result_` alone.
    worker_ = std::thread([this] {
        FetchResult result = http_get(*curl_, setup_.url, setup_.limits, stop_);
        std::lock_guard lock(mutex_);
        result_ = std::move(result);
    });
#endif
}

HttpRemoteSettings::~HttpRemoteSettings() {
    // The flag comes before the join, which could otherwise last until the fetch times out. The
    // join cannot be left out: destroying a joinable std::thread terminates the program.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

std::optional<std::int32_t> HttpRemoteSettings::get_int(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void HttpRemoteSettings::poll() {
    // True when no fetch was started and again once its result was taken, so later calls cost next
    // to nothing.
    if (!worker_.joinable()) return;
    std::optional<FetchResult> result;
    {
        std::lock_guard lock(mutex_);
        result.swap(result_);
    }
    if (!result) return;
    // Storing the result is the worker's last step, so this wait is short. It also turns
    // fetching() false.
    worker_.join();
    take(std::move(*result));
}

void HttpRemoteSettings::take(FetchResult result) {
    const char* kept = values_.empty() ? "the game's own values stay" : "the values from before stay";
    std::string error = result.error;
    std::optional<RemoteValues> values;
    if (result.ok) values = parse_remote_document(result.body, setup_.limits.max_bytes, error);
    if (!values) {
        log_->warning("Remote settings refused: " + error + "; " + kept);
        return;
    }
    values_ = std::move(*values);
    ++revision_;
    log_->info("Remote settings fetched: " + std::to_string(values_.size()) + " values");
    if (setup_.cache_file.empty()) return;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(result.body.data());
    // The document is kept as received, so the next start puts it through the same parser and size
    // limit. If the write fails, the new values still count in this run.
    if (!write_file_atomically(setup_.cache_file, std::span(bytes, result.body.size()), true, error))
        log_->warning("Cannot keep the remote settings for the next start: " + error);
}

void HttpRemoteSettings::load_cache() {
    if (setup_.cache_file.empty()) return;
    std::error_code ec;
    // No file, as on a first start, is no reason for a warning. The link itself is looked at, so a
    // dangling one counts as present and gets its warning from the read below.
    if (!std::filesystem::exists(std::filesystem::symlink_status(setup_.cache_file, ec))) return;
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::optional<RemoteValues> values;
    // A pipe, a folder or an oversized file is each refused for what it is.
    if (read_whole_file(setup_.cache_file, bytes, error, setup_.limits.max_bytes))
        values = parse_remote_document(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                       setup_.limits.max_bytes, error);
    if (!values) {
        log_->warning("The kept remote settings are not used: " + error);
        return;
    }
    values_ = std::move(*values);
    ++revision_;
}

}  // namespace engine
