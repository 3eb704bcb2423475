/*
 * Performs one blocking GET and returns either the whole body or an error text. While
 * easy_perform() runs, libcurl calls on_data() to collect the body and on_progress() to ask
 * whether to stop; both reach the same Transfer through their user pointer. Whatever was collected
 * is handed out only if the transfer succeeds.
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

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // A body of exactly max_bytes still passes. With a limit of 65536, 60000 bytes held and 16384
    // arriving, the sum is 76384 and the chunk is refused whole.
    if (t->body.size() + bytes > t->max_bytes) {
        t->too_big = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abort the transfer; the flag is atomic because another
    // thread may set it.
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

FetchResult http_get(const CurlLibrary& lib, const std::string& url, const FetchLimits& limits,
                     const std::atomic<bool>& stop) {
    FetchResult result;
    // The deleter frees the handle on every return path.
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
    lib.easy_setopt(c, CURLOPT_URL, url.c_str());
    lib.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    lib.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, as a worker needs
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms);
    lib.easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.total_timeout_ms);
    // This refuses a body whose announced length is too large; on_data() enforces the limit when
    // no length is announced.
    lib.easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
    lib.easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    lib.easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    lib.easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_data);
    lib.easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and without them `stop` would not be noticed.
    lib.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &on_progress);
    lib.easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = lib.easy_perform(c);
    // Checked before the general failure, because a refused chunk reaches us as a mere write error
    // that would hide the real reason.
    if (transfer.too_big || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the document is larger than " + std::to_string(limits.max_bytes) + " bytes";
    } else if (code != CURLE_OK) {
        // libcurl may leave the buffer empty, in which case the generic text for the code is used.
        result.error = error[0] ? error : lib.easy_strerror(code);
    } else {
        result.ok = true;
        result.body = std::move(transfer.body);
    }
    return result;
}

}  // namespace engine
