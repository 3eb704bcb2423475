/*
 * Loads libcurl at run time, looks up the calls used and runs its global setup. The constructor
 * takes these steps in order, and a failure at any of them leaves `ready_` false and the reason in
 * `error_`, so a caller must see `ready()` true before it uses a call pointer.
 */
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

template <class Call>
bool find(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

}  // namespace

CurlLibrary::CurlLibrary() {
    if (!load()) return;
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error_ = "libcurl could not start";
        return;
    }
    ready_ = true;
}

bool CurlLibrary::load() {
    for (const char* name : {"libcurl.so.4", "libcurl.so"})
        if ((library_ = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!library_) {
        // dlerror() may return null, from which no std::string can be built. It tells of the last
        // name tried, so the text is about libcurl.so.
        const char* why = dlerror();
        error_ = "libcurl could not be loaded (" + std::string(why ? why : "libcurl.so.4") + ")";
        return false;
    }
    if (find(library_, "curl_global_init", global_init) && find(library_, "curl_global_cleanup", global_cleanup) &&
        find(library_, "curl_easy_init", easy_init) && find(library_, "curl_easy_setopt", easy_setopt) &&
        find(library_, "curl_easy_perform", easy_perform) && find(library_, "curl_easy_cleanup", easy_cleanup) &&
        find(library_, "curl_easy_strerror", easy_strerror))
        return true;
    error_ = "the libcurl found lacks the calls the game makes";
    return false;
}

CurlLibrary::~CurlLibrary() {
    // Only a setup that succeeded is undone; after a failed lookup `global_cleanup` may still be
    // null.
    if (ready_) global_cleanup();
    // libcurl stays mapped: its TLS library may still hold exit handlers.
}

}  // namespace engine
