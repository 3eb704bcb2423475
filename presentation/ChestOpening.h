#pragma once
#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/services/AudioClip.h"

namespace game {

// The chest's picture when the chest is opened: its lid flies up with a
// sound and the chest hops once, over `seconds` of real time, then it
// shuts again for its wait.
class ChestOpening : public engine::Behaviour {
public:
    static constexpr double seconds = 0.6;

    engine::Sprite closed, open;
    engine::AudioClipHandle clip;

    void play();
    bool opening() const { return left_ > 0; }

    void update() override;
    void on_disable() override;

private:
    void settle();
    double left_ = 0;
    float rest_y_ = 0;
};

}  // namespace game
