#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace game {

class MiniPuzzle;

// On the combo puzzle's pipe. The pipe's pouring clip ends with two
// animation events that land here: "UpdateText_LevelCompelete" updates the
// combo text of the match just poured, then "deActive" decides whether the
// level is complete and hides the pipe until the next match.
class Disable : public engine::Behaviour {
public:
    static constexpr const char* text_event = "UpdateText_LevelCompelete";
    static constexpr const char* end_event = "deActive";

    void UpdateText_LevelCompelete();
    void deActive();

    MiniPuzzle* puzzle() const;

    void awake() override;
    void start() override;
    void on_destroy() override;

private:
    engine::Ref<MiniPuzzle> MN;
};

}  // namespace game
