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

// Uses the stored value, not the slider's: at start-up the two may differ.
void SliderFiller::show_fill() {
    engine::Slider* s = slider.get();
    filler = s ? s->fill_object() : nullptr;
    if (engine::GameObject* fill = filler.get()) fill->set_active(sliderValue > threshold);
}

}  // namespace game
