/*
 * Makes the consent prompt, keeps its root and two buttons in GameParts, and shows it only while
 * the consent service says to ask. Wiring then gives both buttons the same kind of handler, which
 * stores the answer and hides the prompt.
 */
#include "scenes/game/ConsentRig.h"

#include "platform/services/JavaBridge.h"
#include "platform/services/PlayerConsent.h"
#include "platform/ui/Button.h"
#include "scenes/game/ModalPanel.h"

namespace game {

void ConsentRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    // Only what this run can send: the install count needs the tracker,
    // which lives only where there is a Java runtime (a phone).
    const engine::JavaBridge* java = world.services().java;
    const bool tracker = java && java->available();
    const TwoAnswerPrompt prompt = make_two_answer_prompt(
        world, "Consent Canvas", 40, "consent.title", tracker ? "consent.message_tracking" : "consent.message",
        {"Allow Button", "consent.allow"}, {"Deny Button", "answer.no"});
    parts.consent_panel = prompt.root;
    parts.consent_allow_button = prompt.left;
    parts.consent_deny_button = prompt.right;
    const engine::PlayerConsent* consent = world.services().consent;
    // With no consent service there is nowhere to store an answer, so the prompt starts hidden.
    prompt.root->set_active(consent && consent->should_ask());
}

void ConsentRig::wire(GameParts& parts) const {
    engine::ObjectHandle panel = parts.consent_panel;
    // Calling answer(true) does nothing yet: it returns the click handler for that answer. The
    // handler keeps a handle to the panel, not a pointer, so a click after the panel is gone ends
    // at the null check, and it looks the service up at the click.
    auto answer = [panel](bool allowed) {
        return [panel, allowed] {
            engine::GameObject* root = panel.get();
            if (!root) return;
            if (engine::PlayerConsent* consent = root->world().services().consent) consent->set(allowed);
            root->set_active(false);
        };
    };
    if (engine::Button* allow = parts.consent_allow_button.get()) allow->on_click.add(answer(true));
    if (engine::Button* deny = parts.consent_deny_button.get()) deny->on_click.add(answer(false));
}

}  // namespace game
