#include "scenes/game/LaneInputRig.h"

#include "levels/TileManager.h"
#include "shooter/MouseInputs.h"
#include "shooter/PlayerController.h"

namespace game {

void LaneInputRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    auto& input = world.create("MouseInputs").add<MouseInputs>();
    // A throw after a lane change follows within 0.2 s (9 frames), and
    // the cooldown only spaces a fast run of taps (see the scene page).
    input.Lerptime = 0.15f;
    input.delaytimer = 0.12f;
    parts.lane_input = &input;
}

void LaneInputRig::wire(GameParts& parts) const {
    MouseInputs* input = parts.lane_input.get();
    if (!engine::expect(input, *parts.log, "the game scene has no MouseInputs")) return;
    // The lanes from the left: three left of the centre, the centre, three right.
    engine::ObjectHandle* lanes[] = {&input->leftlane3,  &input->leftlane2,  &input->leftlane1, &input->centerlane,
                                     &input->rightlane1, &input->rightlane2, &input->rightlane3};
    for (std::size_t i = 0; i < std::size(lanes) && i < parts.lanes.size(); ++i) *lanes[i] = parts.lanes[i];
    input->TM = parts.loader;
    input->p = parts.shooter;
}

}  // namespace game
