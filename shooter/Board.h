#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"
#include "platform/math/Vec.h"

namespace game {

// A grid of background tiles, each with one dot picked at random, built at
// start-up and drifting towards a set point while play accepts input. With
// `pixel` set, the board is shown at whole art pixels of its drift, so all
// its dots step together, and it can tell when its next step shows.
class Board : public engine::Behaviour {
public:
    int width = 0, height = 0;  // in tiles
    engine::Template tile;      // one tile; carries a BackgroundTile
    engine::Vec3 startpos;      // where the board stands once built
    engine::Vec3 targetpos;     // where it drifts to
    float speed = 0;            // units per second
    float pixel = 0;            // world units of one art pixel; 0 moves it smoothly

    void start() override;
    void update() override;
    void on_trigger_enter(engine::GameObject& other) override;
    std::optional<double> seconds_until_next_change() const override;

private:
    bool drifting() const;
    engine::Vec3 shown_at(engine::Vec3 at) const;

    engine::Vec3 drifted_;  // where the drift has brought it, between pixels
};

}  // namespace game
