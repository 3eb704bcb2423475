#pragma once

namespace engine {

// Shakes the device in the player's hand (a short buzz).
class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate() = 0;
};

}  // namespace engine
