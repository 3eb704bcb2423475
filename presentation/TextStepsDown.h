#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiLayout.h"

namespace engine {
class UiText;
}

namespace game {

// On a text: it stands in its own place unless its ink there would cover
// `clear_of`'s ink (a balance long enough to reach it); then it stands in
// `below`, a row further down, and `makes_way` (what that row holds) is
// hidden meanwhile. It looks again every frame, as either text may change.
class TextStepsDown : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> clear_of;
    engine::UiLayout below;
    engine::ObjectHandle makes_way;

    void start() override;
    void late_update() override;

private:
    engine::UiLayout own_;
};

}  // namespace game
