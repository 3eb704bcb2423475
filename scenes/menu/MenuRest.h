#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace game {

// The menu's little show (the scrolling sky, the hopping bottle, the
// blinking hint) plays while someone is there; after a while with no touch
// and no key it comes to rest, so a menu left open costs nothing: nothing
// moves, no frame is drawn again. Any touch or key starts it again.
class MenuRest : public engine::Behaviour {
public:
    double rest_after_seconds = 6.0;  // of real time without input
    std::vector<engine::Ref<engine::Behaviour>> show;

    void update() override;
    bool resting() const { return resting_; }

private:
    void set_playing(bool playing);

    double quiet_seconds_ = 0;
    bool resting_ = false;
};

}  // namespace game
