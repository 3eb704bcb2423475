#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, loaded when the game first needs to fetch something rather than
// linked into the game: a run with no remote address (the usual one) never
// loads it and its dozen libraries, which keeps start-up and memory small.
// Only the few calls the game makes are looked up.
class CurlLibrary {
public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Whether libcurl was found and set up; `error()` says why not.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    CURLcode (*global_init)(long flags) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* curl) = nullptr;
    void (*easy_cleanup)(CURL* curl) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;

private:
    bool look_up();

    void* handle_ = nullptr;
    bool ready_ = false;
    std::string error_;
};

}  // namespace engine
