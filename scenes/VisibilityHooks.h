#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"

namespace game {

// Scene wiring on a panel: `shown` is raised each time the panel comes into
// view after the scene has started (and once at start-up if it starts
// shown), `hidden` each time it leaves.
class VisibilityHooks : public engine::Behaviour {
public:
    engine::EventHook shown;
    engine::EventHook hidden;

    void start() override {
        started_ = true;
        shown.invoke();
    }
    void on_enable() override {
        if (started_) shown.invoke();
    }
    void on_disable() override {
        if (started_) hidden.invoke();
    }

private:
    bool started_ = false;
};

}  // namespace game
