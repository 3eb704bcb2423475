#include "presentation/PanelFadeIn.h"

#include "platform/core/World.h"
#include "platform/ui/InteractionGroup.h"

namespace game {

void PanelFadeIn::on_enable() {
    left_ = seconds;
    if (engine::InteractionGroup* g = group.get()) g->alpha = 0;
}

void PanelFadeIn::update() {
    if (!fading()) return;
    left_ -= world().time().unscaled_delta();
    if (left_ <= 0 || world().input().pressed_anything()) {
        settle();
        return;
    }
    const double t = 1 - left_ / seconds;
    if (engine::InteractionGroup* g = group.get()) g->alpha = static_cast<float>(t * (2 - t));  // quick, then gentle
}

void PanelFadeIn::on_disable() {
    settle();
}

void PanelFadeIn::settle() {
    left_ = 0;
    if (engine::InteractionGroup* g = group.get()) g->alpha = 1;
}

PanelFadeIn& add_fade_in(engine::GameObject& panel) {
    auto& fade = panel.add<PanelFadeIn>();
    fade.group = &panel.add<engine::InteractionGroup>();
    return fade;
}

}  // namespace game
