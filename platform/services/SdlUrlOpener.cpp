/*
 * Both openers put the address through allowed(), where an empty refusal means yes and anything
 * else is logged. Only then do they differ: one calls SDL, the other logs the address and reports
 * success.
 */
#include "platform/services/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

namespace engine {
namespace {

bool allowed(const UrlFilter& filter, std::string_view url, Log& log) {
    const std::string why = filter.refusal(url);
    if (why.empty()) return true;
    log.warning("Not opening an address: " + why);
    return false;
}

}  // namespace

bool SdlUrlOpener::open(std::string_view url) {
    if (!allowed(filter_, url, *log_)) return false;
    // SDL_OpenURL needs a zero-terminated string, which a string_view does not promise.
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_->warning(std::string("The system could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool HeadlessUrlOpener::open(std::string_view url) {
    if (!allowed(filter_, url, *log_)) return false;
    log_->info("Headless: not opening " + std::string(url));
    return true;
}

}  // namespace engine
