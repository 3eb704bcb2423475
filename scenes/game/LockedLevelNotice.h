#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Scheduler.h"
#include "presentation/ShownText.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

class LevelSelectionPanel;

// A tap on a locked level: the button shakes its head and a line under the
// buttons says which level opens it, for a few seconds.
class LockedLevelNotice : public engine::Behaviour {
public:
    static constexpr double shown_seconds = 2.5;

    engine::Ref<LevelSelectionPanel> panel;
    engine::Ref<engine::UiText> text;

    // What the line says for the level at list position `position` (0 is level 1).
    static SaidText notice_for(int position);

    void tapped(engine::GameObject& level_button);
    void on_disable() override;

private:
    engine::TimerId clear_ = {};
};

}  // namespace game
