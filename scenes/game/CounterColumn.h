#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiText;
}

namespace game {

class SevenLaneLayout;

// The combo counters down the narrow column right of a seven-lane level's
// lanes: each bottle shown stands under the count above it, as far down as
// that count's lines reach (a two-digit count there takes three lines), so
// no count runs into the bottle below it. On other levels the counters keep
// their places.
class CounterColumn : public engine::Behaviour {
public:
    engine::Ref<SevenLaneLayout> placement;
    // The counts, top to bottom; each stands on its combo bottle.
    std::vector<engine::Ref<engine::UiText>> counts;
    float gap = 2;  // art pixels between a count's last line and the next bottle

    void start() override;
    void late_update() override;

private:
    std::vector<float> across_y_;  // each bottle's place on other levels
};

}  // namespace game
