#pragma once
#include "platform/core/Behaviour.h"

namespace game {

// The trigger zone around the play field: whatever enters it is removed.
class Border : public engine::Behaviour {
public:
    void on_trigger_enter(engine::GameObject& other) override;
};

}  // namespace game
