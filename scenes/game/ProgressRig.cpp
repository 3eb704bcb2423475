/*
 * Creates the currency and save managers and gives them the texts, button, panel and player
 * objects they work with. build() only creates and publishes them; wire() needs the UI and the
 * shooter in parts. The two managers are handled separately, so one missing does not keep the
 * other from being wired.
 */
#include "scenes/game/ProgressRig.h"

#include "levels/LevelSelectionPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "shooter/PlayerController.h"

namespace game {

void ProgressRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    parts.cm = &world.create("Currencymanager").add<Currencymanager>();
    parts.sm = &world.create("Savemanager").add<Savemanager>();
}

void ProgressRig::wire(GameParts& parts) const {
    if (Currencymanager* cm = parts.cm.get()) {
        cm->CoinText = parts.coins_paid_text;
        cm->TotalCoinText = parts.select_coin_text;
        cm->DispalyStarText = parts.select_star_text;
        cm->LevelSkipcoinText = parts.skip_text;
        cm->LevelSkipcoinButton = parts.skip_button;
    }
    if (Savemanager* sm = parts.sm.get()) {
        sm->panel = parts.select_panel;
        sm->plc = parts.shooter;
        // CharacterHolder is read once, here, so the shooter must have it set before this runs.
        // Without a shooter, Player is left untouched.
        if (PlayerController* shooter = parts.shooter.get()) sm->Player = shooter->CharacterHolder;
    }
}

}  // namespace game
