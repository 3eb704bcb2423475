#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class Animator;
}

namespace game {

// The near-end zone, a trigger just above the end line: while anything is
// inside it the warning shows (both animators' "IsNearEndline" flag, and the
// warning sprite, which is the sprite renderer beside WarningSpriteAnimator).
class PreEndline : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> NearEndlineAnimator;
    engine::Ref<engine::Animator> WarningSpriteAnimator;

    // Forgets everything inside; the warning is left as it is.
    void ResetHitobjects() { hitobjects.clear(); }

    // How many enters are still waiting for their leave.
    std::size_t inside() const { return hitobjects.size(); }
    bool warning_shown() const;

    void awake() override;
    void on_trigger_enter(engine::GameObject& other) override;
    void on_trigger_exit(engine::GameObject& other) override;

private:
    void show_warning(bool shown);

    std::vector<engine::ObjectHandle> hitobjects;  // one entry per enter
};

}  // namespace game
