#pragma once
#include "platform/core/Behaviour.h"

namespace engine {

// The audio service's object in a scene. The service itself outlives
// scenes; switching this object off lowers the music under whatever covers
// the game (a tutorial panel) while effects, such as the panel's own
// clicks, are heard as ever. Switching it on again, or leaving the scene
// while it is off, brings the music back up. The player's settings are
// never touched.
class AudioServiceObject : public Behaviour {
public:
    bool holding() const { return holding_; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    void hold();
    void release();

    bool holding_ = false;
};

}  // namespace engine
