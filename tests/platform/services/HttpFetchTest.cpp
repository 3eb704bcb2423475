#include <gtest/gtest.h>

#include "platform/services/CurlLibrary.h"
#include "platform/services/HttpFetch.h"

namespace engine {
namespace {

// A libcurl that does not take one option, as an older one does not know
// CURLOPT_PROTOCOLS_STR; the other options are taken (and dropped), and the
// transfer itself only notes that it ran.
CURLoption refused_option;
bool performed;

CURLcode refusing_setopt(CURL*, CURLoption option, ...) {
    return option == refused_option ? CURLE_UNKNOWN_OPTION : CURLE_OK;
}
CURLcode noting_perform(CURL*) {
    performed = true;
    return CURLE_OK;
}

// Without any one of its limits, nothing is fetched: with no protocol
// limit a "file://" address would be read and kept as remote settings.
TEST(HttpFetch, FetchesNothingWhenALimitCannotBeSet) {
    CurlLibrary curl;
    if (!curl.ready()) GTEST_SKIP() << curl.error();
    curl.easy_setopt = &refusing_setopt;
    curl.easy_perform = &noting_perform;
    const std::atomic<bool> stop{false};
    for (CURLoption option : {CURLOPT_PROTOCOLS_STR, CURLOPT_REDIR_PROTOCOLS_STR, CURLOPT_MAXREDIRS, CURLOPT_TIMEOUT_MS,
                              CURLOPT_MAXFILESIZE_LARGE, CURLOPT_WRITEFUNCTION}) {
        refused_option = option;
        performed = false;
        const FetchResult result = http_get(curl, "file:///etc/passwd", {}, stop);
        EXPECT_FALSE(result.ok) << option;
        EXPECT_FALSE(performed) << option;
        EXPECT_NE(result.error.find("libcurl cannot set "), std::string::npos) << result.error;
    }
    refused_option = CURLOPT_LASTENTRY;
    EXPECT_TRUE(http_get(curl, "https://bottlelanes.example/", {}, stop).ok) << "every option taken";
    EXPECT_TRUE(performed);
}

}  // namespace
}  // namespace engine
