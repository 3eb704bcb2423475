#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/EventHook.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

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
        if (!announced_) shown.invoke();
    }
    // A panel first shown while the scene runs says so at once, not at its
    // start-up a frame later (it is drawn in between). One shown as it is
    // made waits for start-up, when the rest of the scene has started too.
    void on_enable() override {
        if (!started_ && world().building_objects()) return;
        announced_ = true;
        shown.invoke();
    }
    void on_disable() override {
        if (started_) hidden.invoke();
    }

private:
    bool started_ = false;
    bool announced_ = false;  // shown was raised before start-up
};

// A panel's visibility hooks, made the first time a part asks for them.
inline VisibilityHooks& hooks_of(engine::GameObject& panel) {
    if (VisibilityHooks* hooks = panel.get<VisibilityHooks>()) return *hooks;
    return panel.add<VisibilityHooks>();
}

}  // namespace game
