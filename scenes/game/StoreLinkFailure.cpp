#include "scenes/game/StoreLinkFailure.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"

namespace game {
namespace {

void set_text(engine::GameObject* object, const char* text) {
    if (!object) return;
    if (auto* t = object->get<engine::UiText>()) t->text = text;
}

}  // namespace

void tell_store_failed(engine::Button& open, engine::Button& close) {
    // Both buttons stand on the prompt's panel, beside its message.
    if (engine::GameObject* panel = open.game_object().parent())
        set_text(panel->find_child("Message"), store_failed_text);
    open.game_object().set_active(false);
    set_text(close.game_object().find_child("Text"), "OK");
}

}  // namespace game
