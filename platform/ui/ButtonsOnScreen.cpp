/*
 * Takes a snapshot of the enabled buttons in a world, then finds or describes them by the words on
 * them. Labels are copied while the list is built, so a later change of text shows only in a new
 * list.
 */
#include "platform/ui/ButtonsOnScreen.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace engine {
namespace {

// The first text on `object` or below it, depth first.
const UiText* label_below(const GameObject& object) {
    // The first enabled text ends the search, even when its string is empty.
    if (const UiText* text = object.get<UiText>(); text && text->enabled()) return text;
    for (std::size_t i = 0; i < object.child_count(); ++i) {
        const GameObject* child = object.child(i);
        if (!child->active_in_hierarchy()) continue;
        if (const UiText* text = label_below(*child)) return text;
    }
    return nullptr;
}

}  // namespace

std::vector<ButtonOnScreen> buttons_on_screen(const World& world) {
    std::vector<ButtonOnScreen> out;
    for (Button* button : world.find_all<Button>()) {
        if (!button->enabled()) continue;
        const GameObject& object = button->game_object();
        ButtonOnScreen b{button, object.name(), "", ui_rect_of(object)};
        if (const UiText* text = label_below(object)) {
            b.label = text->text;
            // A caption of "Play" and "now" on two lines becomes "Play now", so it can be matched
            // as one line.
            std::replace(b.label.begin(), b.label.end(), '\n', ' ');
        }
        out.push_back(std::move(b));
    }
    return out;
}

const ButtonOnScreen* find_button(const std::vector<ButtonOnScreen>& buttons, std::string_view text) {
    // The whole list is searched by label before any name counts, so a button labelled "Shop" wins
    // over an earlier one merely named "Shop".
    for (const ButtonOnScreen& b : buttons)
        if (b.label == text) return &b;
    for (const ButtonOnScreen& b : buttons)
        if (b.name == text) return &b;
    return nullptr;
}

std::string describe_buttons(const std::vector<ButtonOnScreen>& buttons) {
    if (buttons.empty()) return "none";
    std::string out;
    for (const ButtonOnScreen& b : buttons) {
        if (!out.empty()) out += ", ";
        out += "\"" + (b.label.empty() ? b.name : b.label) + "\"";
    }
    return out;
}

}  // namespace engine
