/*
 * Lends the pause panel's title to a notice. The new text goes in while the panel is up, and a
 * small behaviour added to the panel holds the former text and writes it back when the panel is
 * disabled.
 */
#include "scenes/ResumedNotice.h"

#include <string>

#include "platform/ui/UiText.h"

namespace game {
namespace {

// Puts the pause panel's own title back once the panel goes.
class TitleRestorer : public engine::Behaviour {
public:
    TitleRestorer(engine::Ref<engine::UiText> title, std::string own) : title_(title), own_(std::move(own)) {}
    void on_disable() override {
        if (engine::UiText* t = title_.get()) {
            t->text = own_;
            t->wrap = false;
        }
        // It serves one hide only: if it stayed, it would write this same old title again at each
        // later one.
        world().destroy(*this);
    }

private:
    engine::Ref<engine::UiText> title_;
    std::string own_;
};

engine::UiText* pause_title(engine::World& world) {
    engine::GameObject* panel = world.find_by_name("PausePanel", true);
    if (!panel) return nullptr;
    engine::GameObject* title = panel->find_child("Title");
    return title ? title->get<engine::UiText>() : nullptr;
}

}  // namespace

void show_resumed_notice(engine::World& world) {
    engine::UiText* title = pause_title(world);
    engine::GameObject* panel = world.find_by_name("PausePanel");  // shown only when the level was paused
    if (!title || !panel) return;
    // The old text has to be handed over before the next line overwrites it.
    panel->add<TitleRestorer>(title, title->text);
    title->text = resumed_notice;
    title->wrap = true;
}

}  // namespace game
