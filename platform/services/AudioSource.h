#pragma once
#include "platform/core/Behaviour.h"
#include "platform/services/AudioClip.h"

namespace engine {

// A place in the scene that plays sound effects through the world's audio
// service. Without a service (or with a null clip) nothing happens; a
// source that is disabled or on an inactive object plays nothing either.
class AudioSource : public Behaviour {
public:
    void play_one_shot(AudioClipHandle clip);
};

}  // namespace engine
