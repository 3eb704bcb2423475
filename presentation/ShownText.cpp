/*
 * Looks keys up in the world's texts and writes the words on UI texts, leaving the key, the
 * arguments and the resulting words beside them. say_again() uses that record to tell which texts
 * still show what was said.
 */
#include "presentation/ShownText.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "presentation/GameTexts.h"

namespace game {

const engine::Texts& texts_of(const engine::World& world) {
    if (const engine::Texts* texts = world.services().texts) return *texts;
    // Built on first use and kept for the rest of the run, so the returned reference stays valid.
    static const engine::Texts built_in(built_in_english());
    return built_in;
}

std::string say(const engine::World& world, std::string_view key, const engine::TextArgs& args) {
    return texts_of(world).text(key, args);
}

void show_said(engine::UiText& text, std::string_view key, engine::TextArgs args) {
    text.text = say(text.world(), key, args);
    text.said_key = std::string(key);
    text.said_args = std::move(args);
    // Kept to compare with: a later direct write to text makes the two differ.
    text.said_text = text.text;
}

void show_said(engine::Button& button, std::string_view key, engine::TextArgs args) {
    if (engine::UiText* label = button.game_object().get_in_children<engine::UiText>(true))
        show_said(*label, key, std::move(args));
}

void show_named(engine::UiText& text, std::string_view key, const std::string& name) {
    // An empty name shows as empty even when a table has the key.
    if (!name.empty() && texts_of(text.world()).has_text(key))
        show_said(text, key);
    else
        text.text = name;
}

void say_again(engine::World& world) {
    for (engine::UiText* text : world.find_all<engine::UiText>(true)) {
        if (text->said_key.empty()) continue;
        if (text->text != text->said_text) {
            text->said_key.clear();  // set to other words since
            continue;
        }
        // The key is copied so that the view handed on does not point into the said_key being
        // overwritten.
        show_said(*text, std::string(text->said_key), text->said_args);
    }
}

}  // namespace game
