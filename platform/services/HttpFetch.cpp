/*
 * Runs one blocking GET on a fresh easy handle and turns the outcome into a FetchResult. http_get
 * sets the options, then performs the transfer, during which libcurl calls on_data with the body
 * and on_progress to ask whether to stop. Both reach the same Transfer on http_get's stack, and
 * the result is read from it and from libcurl's return code.
 */
#include "platform/services/HttpFetch.h"

#include <memory>

#include "platform/services/CurlLibrary.h"

namespace engine {
namespace {

struct Transfer {
    std::string body;
    std::size_t max_bytes = 0;
    bool too_big = false;
    const std::atomic<bool>* stop = nullptr;
};

// Takes a chunk whole or not at all. With a limit of 65536 and 65000 bytes held, a chunk of 536
// still fits and one of 537 ends the transfer. It counts what arrives, so the limit holds even
// where the server announces no length.
std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t->body.size() + bytes > t->max_bytes) {
        t->too_big = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl abort. It asks also while no data arrives, so a silent server
// does not hold up a stop until the timeout.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

FetchResult http_get(const CurlLibrary& lib, const std::string& url, const FetchLimits& limits,
                     const std::atomic<bool>& stop) {
    FetchResult result;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.easy_init(), lib.easy_cleanup);
    if (!curl) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.max_bytes = limits.max_bytes;
    transfer.stop = &stop;
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    // Each option is a limit or a part of the transfer. One that the library
    // does not take (a libcurl older than 7.85 knows no CURLOPT_PROTOCOLS_STR)
    // would leave the transfer without it, free to read files or follow a
    // redirect anywhere: nothing is fetched then.
    std::string refused;
    // After the first refusal the other options are skipped, so the error names the one that
    // failed first. The value goes through C varargs, where nothing is converted: numbers must
    // already be a long (1L) or a curl_off_t, as the option expects.
    auto set = [&](const char* name, CURLoption option, auto value) {
        if (!refused.empty()) return;
        if (const CURLcode code = lib.easy_setopt(c, option, value); code != CURLE_OK)
            refused =
                std::string("libcurl cannot set ") + name + " (" + lib.easy_strerror(code) + "); nothing is fetched";
    };
    set("the address", CURLOPT_URL, url.c_str());
    set("the allowed protocols", CURLOPT_PROTOCOLS_STR, "http,https");
    set("the allowed redirect protocols", CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set("redirects", CURLOPT_FOLLOWLOCATION, 1L);
    set("the redirect limit", CURLOPT_MAXREDIRS, 3L);
    set("timeouts without signals", CURLOPT_NOSIGNAL, 1L);  // as a worker needs
    set("the connect timeout", CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
    set("the timeout", CURLOPT_TIMEOUT_MS, limits.total_timeout_ms);
    set("the size limit", CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
    set("failing on an error status", CURLOPT_FAILONERROR, 1L);
    set("the error text", CURLOPT_ERRORBUFFER, error);
    set("the body's reader", CURLOPT_WRITEFUNCTION, &on_data);
    set("the body's reader", CURLOPT_WRITEDATA, &transfer);
    set("the progress check", CURLOPT_NOPROGRESS, 0L);
    set("the progress check", CURLOPT_XFERINFOFUNCTION, &on_progress);
    set("the progress check", CURLOPT_XFERINFODATA, &transfer);
    if (!refused.empty()) {
        result.error = refused;
        return result;
    }
    const CURLcode code = lib.easy_perform(c);
    // When on_data refuses a chunk, libcurl reports only a write error, so the flag is looked at
    // before the code. CURLE_FILESIZE_EXCEEDED is the other way to get here, from
    // CURLOPT_MAXFILESIZE_LARGE.
    if (transfer.too_big || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the document is larger than " + std::to_string(limits.max_bytes) + " bytes";
    } else if (code != CURLE_OK) {
        // Not every failure fills the buffer; an empty one falls back to the general text for the
        // code.
        result.error = error[0] ? error : lib.easy_strerror(code);
    } else {
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace engine
