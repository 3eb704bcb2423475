/*
 * Play is open only while no registered blocker answers true. The answers are not cached: each
 * refresh asks the blockers again and hands the result to the controller, so a change takes effect
 * only once somebody calls refresh.
 */
#include "play/PlayGate.h"

#include "play/Gamemanager.h"
#include "presentation/PanelFadeIn.h"

namespace game {

void PlayGate::block_while_shown(engine::GameObject& panel, Pause pause) {
    if (!panel.get<BlocksPlay>()) panel.add<BlocksPlay>().gate = this;
    engine::ObjectHandle shown = &panel;
    // A panel that fades out is still in the way until its picture has gone.
    engine::Ref<PanelFadeIn> fade = panel.get_in_children<PanelFadeIn>(true);
    if (PanelFadeIn* f = fade.get()) {
        engine::Ref<PlayGate> self = this;
        // The handler holds a Ref rather than `this`, so a fade that outlives the gate finds it
        // empty and does nothing.
        f->going_changed.add([self] {
            if (PlayGate* g = self.get()) g->refresh();
        });
    }
    block_while(
        panel.name(), [shown, fade] { return (shown && shown->active_in_hierarchy()) || (fade && fade->going()); },
        pause);
}

void PlayGate::block_while(std::string name, Blocks blocks, Pause pause) {
    // The refresh that follows may call `blocks` at once, so whatever it reads must be ready
    // before it is registered.
    blockers_.push_back({std::move(name), std::move(blocks), pause});
    refresh();
}

void PlayGate::refresh() {
    if (Gamemanager* controller = gm.get()) controller->InputSet_unset(!play_blocked());
}

bool PlayGate::play_blocked() const {
    for (const Blocker& b : blockers_)
        if (b.blocks()) return true;
    return false;
}

bool PlayGate::pause_refused() const {
    // One refusing blocker is enough: with an Allowed panel and a Refused one both up, the pause
    // is refused.
    for (const Blocker& b : blockers_)
        if (b.pause == Pause::Refused && b.blocks()) return true;
    return false;
}

std::vector<std::string> PlayGate::blocking() const {
    std::vector<std::string> up;
    for (const Blocker& b : blockers_)
        if (b.blocks()) up.push_back(b.name);
    return up;
}

}  // namespace game
