/*
 * Copies SDL's list of preferred locales into strings such as "de-AT", in SDL's order.
 */
#include "platform/display/PreferredLocales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> preferred_locales() {
    std::vector<std::string> locales;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return locales;
    // The list ends at an entry whose language is null; country may be null.
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("-") + l->country;
        locales.push_back(std::move(name));
    }
    SDL_free(list);
#endif
    return locales;
}

}  // namespace engine
