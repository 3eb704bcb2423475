#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiLayout.h"

namespace engine {
class UiGraphic;
}

namespace game {

class TileManager;

// Where the HUD beside the lanes stands. On most levels the formation
// display goes across the top of the lanes and the combo counters have room
// beside the lanes; on a seven-lane level, whose targets reach the lanes'
// top rows and lane 7's edge, the formation goes down the column left of
// the lanes instead (its pictures stacked, without the signs between them or
// a one-combo level's name, which need the width) and the counters keep to
// the narrow column right of them.
class SevenLaneLayout : public engine::Behaviour {
public:
    engine::Ref<TileManager> TM;

    // An object with its place on most levels and on a seven-lane level.
    struct Place {
        engine::ObjectHandle object;
        engine::UiLayout across, down;
    };
    std::vector<Place> places;
    std::vector<engine::Ref<engine::UiGraphic>> across_only;  // hidden down the side

    // Whether the level in play puts the display down the side.
    bool down_the_side() const;

    void late_update() override;

private:
    void arrange(bool down);
    int arranged_ = -1;  // 0 across, 1 down, -1 not yet
};

}  // namespace game
