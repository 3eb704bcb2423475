#include "platform/services/CurlLibrary.h"

namespace engine {

CurlLibrary::CurlLibrary() {
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error_ = "libcurl could not start";
        return;
    }
    ready_ = true;
}

CurlLibrary::~CurlLibrary() {
    if (ready_) global_cleanup();
}

}  // namespace engine
