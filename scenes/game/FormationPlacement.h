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

// Where the formation display stands. Across the top of the lanes on most
// levels; on a seven-lane level, whose targets reach the lanes' top rows,
// down the column left of the lanes instead: its pictures stacked, without
// the signs between them or a one-combo level's name, which need the width.
class FormationPlacement : public engine::Behaviour {
public:
    engine::Ref<TileManager> TM;

    // An object of the display with its place across the top and down the side.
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
