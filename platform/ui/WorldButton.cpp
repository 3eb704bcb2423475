#include "platform/ui/WorldButton.h"

namespace engine {

void WorldButton::on_pointer_down() {
    over_ = true;
    held_ = interactable;
}

void WorldButton::on_pointer_up() {
    const bool click = held_ && over_ && interactable;
    held_ = false;
    if (click) on_click.invoke();
}

// A press that began before the button left play is over.
void WorldButton::on_disable() {
    held_ = false;
    over_ = false;
}

}  // namespace engine
