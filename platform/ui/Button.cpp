/*
 * Turns a touch released over the button into a click, once the base has dropped the press.
 */
#include "platform/ui/Button.h"

namespace engine {

bool Button::click() {
    if (!accepts_input()) return false;
    on_click.invoke();
    return true;
}

void Button::press_ended(Vec2 art, bool over) {
    Selectable::press_ended(art, over);
    if (over) click();
}

}  // namespace engine
