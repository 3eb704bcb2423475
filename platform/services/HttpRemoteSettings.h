#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/services/HttpFetch.h"
#include "platform/services/RemoteDocument.h"
#include "platform/services/RemoteSettings.h"

namespace engine {

class CurlLibrary;

struct RemoteSettingsSetup {
    std::string url;                   // empty: nothing is fetched, the cache still counts
    std::filesystem::path cache_file;  // empty: nothing is kept between runs
    FetchLimits limits;
};

// Remote settings fetched over HTTP(S) by a worker thread, so no frame
// waits for the network. The last good document is kept in `cache_file`
// and read at the next start: until a fetch succeeds (or when the network
// is down) its values count. A failed fetch, a document that is not a JSON
// object or one above the size limit is a warning, and the values and the
// cache stay as they were. Results reach the game in poll(), on the main
// thread.
class HttpRemoteSettings final : public RemoteSettings {
public:
    static constexpr std::string_view cache_name = "remote-settings.json";

    // Reads the cache and starts the fetch. `log` must outlive it.
    HttpRemoteSettings(RemoteSettingsSetup setup, Log& log);
    // Stops a fetch under way (promptly, not at its timeout).
    ~HttpRemoteSettings() override;
    HttpRemoteSettings(const HttpRemoteSettings&) = delete;
    HttpRemoteSettings& operator=(const HttpRemoteSettings&) = delete;

    std::optional<std::int32_t> get_int(std::string_view key) const override;
    std::uint64_t revision() const override { return revision_; }

    // Takes the worker's result when it has one; call once a frame.
    void poll();
    // A fetch is under way and its result not yet taken by poll().
    bool fetching() const { return worker_.joinable(); }

private:
    void load_cache();
    void take(FetchResult result);

    RemoteSettingsSetup setup_;
    Log* log_;
    RemoteValues values_;
    std::uint64_t revision_ = 0;
    std::unique_ptr<CurlLibrary> curl_;  // loaded only when there is an address to fetch
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::optional<FetchResult> result_;  // guarded by mutex_
    std::thread worker_;
};

}  // namespace engine
