#pragma once
#include <atomic>
#include <cstddef>
#include <string>

namespace engine {

class CurlLibrary;

struct FetchLimits {
    long connect_timeout_ms = 3000;
    long total_timeout_ms = 5000;
    std::size_t max_bytes = 64 * 1024;  // a longer body is cut off and refused
};

struct FetchResult {
    bool ok = false;
    std::string body;   // when ok
    std::string error;  // when not
};

// One HTTP(S) GET with libcurl, blocking: only "http" and "https" (also
// after a redirect, of which at most 3 are followed), certificates checked,
// a status other than 2xx a failure, the body at most `max_bytes`. Gives up
// soon after `stop` becomes true. Safe to call on a worker thread with a
// `curl` that is ready (loaded and set up on the main thread).
FetchResult http_get(const CurlLibrary& curl, const std::string& url, const FetchLimits& limits,
                     const std::atomic<bool>& stop);

}  // namespace engine
