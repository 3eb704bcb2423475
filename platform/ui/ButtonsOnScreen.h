#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"

namespace engine {

class Button;
class World;

// A button the player can see: its object's name, the words on it (the
// first text on the button or below it, line breaks read as spaces) and
// its rectangle in art pixels (origin top-left).
struct ButtonOnScreen {
    Button* button = nullptr;
    std::string name;
    std::string label;
    IntRect rect;
};

// Every enabled button on an active object, in creation order.
std::vector<ButtonOnScreen> buttons_on_screen(const World& world);

// The first of them whose label reads `text` exactly, or else the first
// whose object is named `text`; null when none is.
const ButtonOnScreen* find_button(const std::vector<ButtonOnScreen>& buttons, std::string_view text);

// "Play", "Shop" ...: each button's label, or its name when it has none.
std::string describe_buttons(const std::vector<ButtonOnScreen>& buttons);

}  // namespace engine
