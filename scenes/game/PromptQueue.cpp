/*
 * Shows the prompts one at a time by reacting to their visibility hooks. When a prompt is shown
 * while another is active, shown() hides it again and puts it at the back of waiting_. When the
 * last active one is hidden, hidden() brings up the front of the line. The hooks share ownership
 * of the queue, so it needs no other owner.
 */
#include "scenes/game/PromptQueue.h"

#include <algorithm>
#include <memory>

#include "scenes/VisibilityHooks.h"

namespace game {

void PromptQueue::wire(const std::vector<engine::ObjectHandle>& prompts) {
    auto queue = std::make_shared<PromptQueue>(prompts);
    for (const engine::ObjectHandle& prompt : prompts) {
        engine::GameObject* object = prompt.get();
        if (!object) continue;
        VisibilityHooks& hooks = hooks_of(*object);
        hooks.shown.add([queue, prompt] {
            if (prompt) queue->shown(*prompt.get());
        });
        hooks.hidden.add([queue, prompt] {
            if (prompt) queue->hidden(*prompt.get());
        });
    }
}

bool PromptQueue::another_up(const engine::GameObject& prompt) const {
    return std::any_of(prompts_.begin(), prompts_.end(), [&prompt](const engine::ObjectHandle& p) {
        return p && p.get() != &prompt && p->active_in_hierarchy();
    });
}

void PromptQueue::shown(engine::GameObject& prompt) {
    if (!another_up(prompt)) return;
    const engine::ObjectHandle handle = &prompt;
    // A prompt asked for again while it waits keeps its first place and is not queued twice.
    if (std::find(waiting_.begin(), waiting_.end(), handle) == waiting_.end()) waiting_.push_back(handle);
    // The mark is set only around this call, so hidden() can tell the queue's own hiding from a
    // prompt being closed.
    sending_back_ = handle;
    prompt.set_active(false);
    sending_back_ = {};
}

void PromptQueue::hidden(engine::GameObject& prompt) {
    if (sending_back_.get() == &prompt || another_up(prompt)) return;
    // Handles whose object is gone are dropped until a live prompt is found.
    while (!waiting_.empty()) {
        const engine::ObjectHandle next = waiting_.front();
        waiting_.pop_front();
        if (engine::GameObject* o = next.get()) {
            o->set_active(true);
            return;
        }
    }
}

}  // namespace game
