#pragma once
#include <string>
#include <string_view>

#include "platform/ui/TextTable.h"
#include "platform/ui/Texts.h"

namespace engine {
class Button;
class UiText;
class World;
}  // namespace engine

// Every text a player reads comes from the language tables by key; these
// say a key in the language in use and keep shown texts in step with it.
namespace game {

// A text to show: its key and its placeholders' values.
struct SaidText {
    std::string key;
    engine::TextArgs args;
};

// The world's texts, or the game's built-in English when it has none
// (tools and tests that build scenes bare).
const engine::Texts& texts_of(const engine::World& world);

std::string say(const engine::World& world, std::string_view key, const engine::TextArgs& args = {});

// Shows the text of `key` on `text` (or on a button's label), and again in
// the new language when the player picks another.
void show_said(engine::UiText& text, std::string_view key, engine::TextArgs args = {});
void show_said(engine::Button& button, std::string_view key, engine::TextArgs args = {});
inline void show_said(engine::UiText& text, const SaidText& said) {
    show_said(text, said.key, said.args);
}
// A name from the game's content (a character, a formation): said from
// `key` when a table has it, else shown as the content gives it.
void show_named(engine::UiText& text, std::string_view key, const std::string& name);

// After a change of language: every text shown by key, on every object,
// shown or not, says its key again. A text set to other words since it was
// said (a counter, a name) is left as it is.
void say_again(engine::World& world);

}  // namespace game
