#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/services/PlayerConsent.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"

namespace game {

// The options menu's switch for the player's consent: its label says
// whether play statistics and install tracking are allowed, and a click
// turns the answer round. A run that cannot ask keeps it off.
class ConsentSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> label;

    // Each time the options open: the consent panel may have answered since.
    void on_enable() override { show(); }
    void toggle() {
        if (engine::PlayerConsent* consent = world().services().consent) consent->set(!consent->allowed());
        show();
    }

private:
    void show() {
        const engine::PlayerConsent* consent = world().services().consent;
        if (engine::UiText* text = label.get())
            show_said(*text, consent && consent->allowed() ? "switch.on" : "switch.off");
    }
};

}  // namespace game
