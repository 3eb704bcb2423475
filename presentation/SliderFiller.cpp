#include "presentation/SliderFiller.h"

#include "platform/ui/Slider.h"

namespace game {

void SliderFiller::start() {
    slider = game_object().get<engine::Slider>();
    show_fill();
}

void SliderFiller::update() {
    if (!slider.get()) slider = game_object().get<engine::Slider>();
    engine::Slider* s = slider.get();
    if (!s) return;
    if (s->value() != sliderValue) {
        changed = true;
        sliderValue = s->value();
    } else if (!changed) {
        return;
    }
    show_fill();
    changed = false;
}

// The fill area: the fill's own parent, unless the fill hangs on the slider
// itself. Uses the stored value, not the slider's: at start-up they differ.
void SliderFiller::show_fill() {
    engine::Slider* s = slider.get();
    engine::GameObject* fill = s ? s->fill_object() : nullptr;
    engine::GameObject* area = fill ? fill->parent() : nullptr;
    filler = area && area != &s->game_object() ? area : fill;
    if (engine::GameObject* shown = filler.get()) shown->set_active(sliderValue > threshold);
}

}  // namespace game
