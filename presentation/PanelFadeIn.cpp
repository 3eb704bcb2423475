/*
 * Raises a panel's alpha from 0 to 1 when it is enabled, first using up held_ and then left_. On
 * disabling it hands over to a PanelFadeOut picture on an object of its own, whose end comes back
 * through the gone callback.
 */
#include "presentation/PanelFadeIn.h"

#include "platform/core/World.h"
#include "platform/ui/InteractionGroup.h"

namespace game {

void PanelFadeIn::on_enable() {
    if (PanelFadeOut* picture = going_.get()) picture->finish();  // back before its picture had gone
    held_ = hold_seconds;
    left_ = seconds;
    if (engine::InteractionGroup* g = group.get()) g->alpha = 0;
}

void PanelFadeIn::update() {
    if (!fading()) return;
    if (world().input().pressed_anything()) {
        settle();
        return;
    }
    const double step = world().time().unscaled_delta();
    if (held_ > 0) {
        held_ -= step;
        return;
    }
    left_ -= step;
    if (left_ <= 0) {
        settle();
        return;
    }
    // Halfway, t is 0.5 and the alpha already 0.75.
    const double t = 1 - left_ / seconds;
    if (engine::InteractionGroup* g = group.get()) g->alpha = static_cast<float>(t * (2 - t));  // quick, then gentle
}

void PanelFadeIn::on_disable() {
    // The alpha is back at 1 before go() takes the panel's look.
    settle();
    go();
}

bool PanelFadeIn::going() const {
    const PanelFadeOut* picture = going_.get();
    return picture && picture->fading();
}

void PanelFadeIn::go() {
    // Without its callback the earlier picture can end without raising going_changed while the
    // newer one still fades.
    if (PanelFadeOut* earlier = going_.get()) earlier->gone = nullptr;  // shown and hidden again within the fade
    PanelFadeOut* picture = fade_out(game_object());
    going_ = picture;
    if (!picture) return;
    // The picture may outlast this component, so the callback looks it up again when it runs.
    engine::Ref<PanelFadeIn> self = this;
    picture->gone = [self] {
        if (PanelFadeIn* fade = self.get()) fade->going_changed.invoke();
    };
    going_changed.invoke();
}

void PanelFadeIn::settle() {
    held_ = left_ = 0;
    if (engine::InteractionGroup* g = group.get()) g->alpha = 1;
}

PanelFadeIn& add_fade_in(engine::GameObject& panel) {
    auto& fade = panel.add<PanelFadeIn>();
    fade.group = &panel.add<engine::InteractionGroup>();
    return fade;
}

}  // namespace game
