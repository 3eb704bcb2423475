#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of actions wired by the scene and invoked in order.
class EventHook {
public:
    using Action = std::function<void()>;

    void add(Action action) { actions_.push_back(std::move(action)); }
    void clear() { actions_.clear(); }
    std::size_t size() const { return actions_.size(); }
    bool empty() const { return actions_.empty(); }

    // Runs every action; an action added while running waits for the next call.
    void invoke() const {
        auto actions = actions_;
        for (const auto& a : actions)
            if (a) a();
    }

private:
    std::vector<Action> actions_;
};

}  // namespace engine
