#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

namespace game {

// One tile of a Board: at start-up it puts one of its dots, picked at
// random, on itself.
class BackgroundTile : public engine::Behaviour {
public:
    std::vector<engine::Template> dots;

    void start() override;
};

}  // namespace game
