#pragma once
#include "platform/core/Behaviour.h"
#include "platform/services/AudioPreferences.h"

namespace engine {

// The audio service's object in a scene. The service itself outlives
// scenes; switching this object off silences the game (music and effects)
// and switching it on again brings back the player's own settings.
// Nothing is stored: a volume or switch the player changes meanwhile is
// kept, and leaving the scene while it is off ends the silence.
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
    bool music_was_on_ = true, effects_were_on_ = true;
};

}  // namespace engine
