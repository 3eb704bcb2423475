/*
 * Rewrites a store prompt in place after its link fails: new message, no open button, and a new
 * label on the close button.
 */
#include "scenes/game/StoreLinkFailure.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"

namespace game {
namespace {

// A missing object or text is skipped, so a prompt without a message still loses its open button.
void set_text(engine::GameObject* object, const char* key) {
    if (!object) return;
    if (auto* t = object->get<engine::UiText>()) show_said(*t, key);
}

}  // namespace

void tell_store_failed(engine::Button& open, engine::Button& close) {
    // Both buttons stand on the prompt's panel, beside its message.
    if (engine::GameObject* panel = open.game_object().parent()) set_text(panel->find_child("Message"), "store.failed");
    open.game_object().set_active(false);
    set_text(close.game_object().find_child("Text"), "button.ok");
}

}  // namespace game
