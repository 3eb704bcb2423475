#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// The few libcurl calls the game makes, set up once for a run that fetches
// (a run with no remote address never starts libcurl). The game links
// libcurl, so a package lists it; the calls are held as pointers so a test
// can hand a fetch a libcurl that refuses an option.
class CurlLibrary {
public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Whether libcurl was found and set up; `error()` says why not.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    CURLcode (*global_init)(long flags) = curl_global_init;
    void (*global_cleanup)() = curl_global_cleanup;
    CURL* (*easy_init)() = curl_easy_init;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = curl_easy_setopt;
    CURLcode (*easy_perform)(CURL* curl) = curl_easy_perform;
    void (*easy_cleanup)(CURL* curl) = curl_easy_cleanup;
    const char* (*easy_strerror)(CURLcode code) = curl_easy_strerror;

private:
    bool ready_ = false;
    std::string error_;
};

}  // namespace engine
