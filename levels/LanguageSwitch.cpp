/*
 * Steps the game to the next language on a press and rewrites the button's own label from the
 * texts now in use.
 */
#include "levels/LanguageSwitch.h"

#include "platform/core/World.h"
#include "platform/services/AudioService.h"
#include "platform/ui/UiText.h"
#include "presentation/LanguageChoice.h"
#include "presentation/ShownText.h"

namespace game {

void LanguageSwitch::NextLanguage() {
    change_language(world(), next_language(texts_of(world())));
    // Runs after the change, so the label names the new language.
    Refresh();
    if (engine::AudioService* audio = world().services().audio) audio->play_sound_effect(audio->load_clip("button"));
}

void LanguageSwitch::Refresh() {
    const engine::Texts& texts = texts_of(world());
    if (engine::UiText* text = label.get()) text->text = texts.language_name(texts.language());
}

}  // namespace game
