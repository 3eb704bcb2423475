#pragma once
#include <deque>
#include <vector>

#include "platform/core/GameObject.h"

namespace game {

// The prompts over the game (the update, consent and rating prompts) come
// one at a time: one asked for while another is up waits, out of sight, and
// shows when the last one up has closed, in the order they were asked for.
class PromptQueue {
public:
    // Hooks the queue to each prompt's visibility; it lives as long as they do.
    static void wire(const std::vector<engine::ObjectHandle>& prompts);

    explicit PromptQueue(std::vector<engine::ObjectHandle> prompts) : prompts_(std::move(prompts)) {}
    void shown(engine::GameObject& prompt);
    void hidden(engine::GameObject& prompt);

private:
    bool another_up(const engine::GameObject& prompt) const;

    std::vector<engine::ObjectHandle> prompts_;
    std::deque<engine::ObjectHandle> waiting_;
    engine::ObjectHandle sending_back_;  // the prompt being put back to wait
};

}  // namespace game
