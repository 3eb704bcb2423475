#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class Slider;
}

namespace game {

// Hides a slider's fill at low values, where a sliver of fill would look
// like a mistake. The fill is looked at again only in frames in which the
// value changed.
class SliderFiller : public engine::Behaviour {
public:
    float threshold = 0;         // values at or below it hide the fill
    float sliderValue = 0.012f;  // the last value seen

    void start() override;
    void update() override;

private:
    void show_fill();

    engine::Ref<engine::Slider> slider;
    engine::ObjectHandle filler;
    bool changed = false;
};

}  // namespace game
