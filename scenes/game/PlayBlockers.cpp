#include "scenes/game/PlayBlockers.h"

#include "levels/SceneOptions.h"
#include "play/Gamemanager.h"
#include "play/PlayGate.h"
#include "scenes/SceneCommon.h"

// The one list of what stops play in the game scene. Taps on a panel or a
// prompt are for its buttons, not for the lanes under it; a won or lost
// level takes no more throws; a scene on its way out is not played.
namespace game {

void wire_play_blockers(GameParts& parts) {
    PlayGate* gate = parts.gate.get();
    if (!gate) return;
    using Pause = PlayGate::Pause;
    // From the moment a level is won or lost until its panel is left.
    engine::Ref<Gamemanager> gm = parts.gm;
    gate->block_while(
        "level ended", [gm] { return gm && gm->level_ended(); }, Pause::Refused);
    // From the moment the fade to another scene is asked for.
    if (SceneOptions* options = parts.controls.scene_options.get()) {
        engine::Ref<SceneOptions> leaving = options;
        gate->block_while(
            "scene change", [leaving] { return leaving && leaving->changing_scene(); }, Pause::Refused);
        options->SceneChangeAsked.add(on(*gate, [](PlayGate& g) { g.refresh(); }));
    }
    // Every panel and prompt over the field, and every tutorial, while it is up.
    const engine::ObjectHandle panels[] = {
        parts.pause_panel,   parts.level_complete_panel, parts.game_over_panel, parts.finished_panel,
        parts.select_screen, parts.shop_screen,          parts.reward_panel,    parts.controls.options_panel,
        parts.update_panel,  parts.consent_panel,        parts.ratings_panel,
    };
    for (const engine::ObjectHandle& panel : panels)
        if (engine::GameObject* o = panel.get()) gate->block_while_shown(*o);
    for (const engine::ObjectHandle& tutorial : parts.tutorial_panels)
        if (engine::GameObject* o = tutorial.get()) gate->block_while_shown(*o);
}

}  // namespace game
