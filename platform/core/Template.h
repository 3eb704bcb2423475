#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A recipe for an object tree that is not in play: instantiating makes a
// fresh root with the template's name, and `build` adds its behaviours and
// children. Bottles, effects, puzzle cells and the like are templates.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
