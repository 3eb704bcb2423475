// The level controller's part in the mystery bottle: which button the
// level-complete panel offers, and the timed events that present the reward.
#include "platform/core/World.h"
#include "play/Gamemanager.h"

namespace game {

void Gamemanager::CheckButtonTodisplayAfterLevelComplete() {
    set_active(MysteryBottleButton, HasMysterybottle);
    set_active(ContinueButton, !HasMysterybottle);
}

// Each click starts its own chain; the button decides whether a second
// click can happen at all. Both waits are counted from the click, so the
// exit comes its full wait after the entry's due time, not after the frame
// that happened to run it.
void Gamemanager::OnClickMysteryBottle() {
    world().log().info("Open mystery bottle");
    const double entry = mysteryrewardeveninvoke_entrytime;
    const double exit = entry + mysteryrewardeveninvoke_exittime;
    world().after(
        *this, entry, [this] { MysteryRewardEvent_entry.invoke(); }, engine::TimeClock::Real,
        engine::CallKind::Routine);
    world().after(
        *this, exit, [this] { MysteryEventEnd(); }, engine::TimeClock::Real, engine::CallKind::Routine);
}

void Gamemanager::MysteryEventEnd() {
    MysteryRewardEvent_exit.invoke();
}

}  // namespace game
