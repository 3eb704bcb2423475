#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"
#include "platform/math/Vec.h"

namespace game {

// A grid of background tiles, each with one dot picked at random, built at
// start-up and drifting towards a set point while play accepts input.
class Board : public engine::Behaviour {
public:
    int width = 0, height = 0;  // in tiles
    engine::Template tile;      // one tile; carries a BackgroundTile
    engine::Vec3 startpos;      // where the board stands once built
    engine::Vec3 targetpos;     // where it drifts to
    float speed = 0;            // units per second

    void start() override;
    void update() override;
    void on_trigger_enter(engine::GameObject& other) override;
};

}  // namespace game
