#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class Gamemanager;

// Whether the level may be played now, worked out in one place. Everything
// that stops play registers here as a blocker: the panels, prompts and
// tutorials through their visibility (block_while_shown), the end of a
// level and the fade of a scene change through a state that says so
// (block_while). Whenever one of them changes, the gate of the controller
// (Gamemanager::input) is set again from all of them, and nothing else sets
// it: play comes back only when the last blocker has gone.
class PlayGate : public engine::Behaviour {
public:
    engine::Ref<Gamemanager> gm;  // whose gate this sets

    // What a blocker may be asked: whether it stops play now.
    using Blocks = std::function<bool()>;
    // How a blocker takes a pause. A pause over an end panel or a scene
    // change would freeze the very waits that must run to their end.
    enum class Pause { Allowed, Refused };

    // Play stops while `panel` is active in the scene, and while its fade
    // out lasts. The panel tells the gate itself each time it comes into
    // view or leaves it.
    void block_while_shown(engine::GameObject& panel, Pause pause = Pause::Allowed);
    // Play stops while `blocks` says so; whoever changes what it reads calls
    // refresh().
    void block_while(std::string name, Blocks blocks, Pause pause = Pause::Allowed);

    // Something a blocker reads has changed: the gate is set again.
    void refresh();

    bool play_blocked() const;
    // A blocker that refuses a pause is up.
    bool pause_refused() const;
    // The names of the blockers up now, for tests and diagnosis.
    std::vector<std::string> blocking() const;

    void start() override { refresh(); }

private:
    struct Blocker {
        std::string name;
        Blocks blocks;
        Pause pause;
    };
    std::vector<Blocker> blockers_;
};

// On a panel that stops play: tells its gate when it comes and goes.
class BlocksPlay : public engine::Behaviour {
public:
    engine::Ref<PlayGate> gate;

    void on_enable() override { tell(); }
    void on_disable() override { tell(); }

private:
    void tell() {
        if (PlayGate* g = gate.get()) g->refresh();
    }
};

}  // namespace game
