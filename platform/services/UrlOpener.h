#pragma once
#include <string_view>

namespace engine {

// Opens an address with the system's handler for it (the browser, or the
// store application for a store address). Returns whether the address was
// handed on; a refused or failed one is logged by the opener.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(std::string_view url) = 0;
};

}  // namespace engine
