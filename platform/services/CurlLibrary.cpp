/*
 * Loads libcurl at run time, fills the function pointers and starts the library, stopping at the
 * first step that fails with the reason in error_. ready_ is set only after all three steps.
 */
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

template <class F>
bool find(void* handle, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    return into != nullptr;
}

}  // namespace

CurlLibrary::CurlLibrary() {
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a transfer.
    handle_ = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = std::string("libcurl could not be loaded: ") + (why ? why : "not found");
        return;
    }
    if (!look_up()) {
        error_ = "libcurl lacks a call the game needs";
        return;
    }
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error_ = "libcurl could not start";
        return;
    }
    ready_ = true;
}

CurlLibrary::~CurlLibrary() {
    // Cleanup is paired with a successful global_init, and must run before dlclose() unmaps its
    // code. The handle can be open even when ready_ is false.
    if (ready_) global_cleanup();
    if (handle_) dlclose(handle_);
}

bool CurlLibrary::look_up() {
    return find(handle_, "curl_global_init", global_init) && find(handle_, "curl_global_cleanup", global_cleanup) &&
           find(handle_, "curl_easy_init", easy_init) && find(handle_, "curl_easy_setopt", easy_setopt) &&
           find(handle_, "curl_easy_perform", easy_perform) && find(handle_, "curl_easy_cleanup", easy_cleanup) &&
           find(handle_, "curl_easy_strerror", easy_strerror);
}

}  // namespace engine
