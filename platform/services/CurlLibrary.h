#pragma once
#include <curl/curl.h>

#include <string>

namespace engine {

// The few libcurl calls the game makes, set up once for a run that fetches.
// libcurl is loaded here, when the first fetch needs it: a run with no
// remote address (the usual one) never maps libcurl or the dozens of
// libraries it brings. A package lists it as a dependency all the same. The
// calls are held as pointers, so a test can hand a fetch a libcurl that
// refuses an option.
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
    bool load();

    void* library_ = nullptr;
    bool ready_ = false;
    std::string error_;
};

}  // namespace engine
