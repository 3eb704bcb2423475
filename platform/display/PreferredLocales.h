#pragma once
#include <string>
#include <vector>

namespace engine {

// The system's preferred locales, most preferred first, as "de-AT" or "fr"
// (a desktop's language settings; in a browser, navigator.languages, which
// SDL reads there). Empty when the system says nothing or SDL cannot ask.
std::vector<std::string> preferred_locales();

}  // namespace engine
