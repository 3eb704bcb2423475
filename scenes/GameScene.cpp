/*
 * Puts the play scene together from one ordered list of rigs, then either leaves the level
 * selection showing or goes straight to a level. A single GameParts carries the results: it is
 * filled while the rigs are built and wired, passed to the two later wiring steps, and returned to
 * the caller.
 */
#include "scenes/GameScene.h"

#include <tuple>

#include "levels/TileManager.h"
#include "play/Gamemanager.h"
#include "scenes/RigList.h"
#include "scenes/game/ChestRig.h"
#include "scenes/game/ComboBarRig.h"
#include "scenes/game/ConsentRig.h"
#include "scenes/game/ControllerRig.h"
#include "scenes/game/EndLineRig.h"
#include "scenes/game/FieldRig.h"
#include "scenes/game/FinaleRig.h"
#include "scenes/game/FormationRig.h"
#include "scenes/game/HudRig.h"
#include "scenes/game/LaneInputRig.h"
#include "scenes/game/LevelOpener.h"
#include "scenes/game/LevelSelectRig.h"
#include "scenes/game/LevelsRig.h"
#include "scenes/game/MusicRig.h"
#include "scenes/game/MysteryRig.h"
#include "scenes/game/OptionsRig.h"
#include "scenes/game/PlayBlockers.h"
#include "scenes/game/PointerRig.h"
#include "scenes/game/ProgressRig.h"
#include "scenes/game/PuzzleRig.h"
#include "scenes/game/RatingRig.h"
#include "scenes/game/RemoteSettingsRig.h"
#include "scenes/game/RewardRig.h"
#include "scenes/game/SaveNoticeRig.h"
#include "scenes/game/ScoreRig.h"
#include "scenes/game/ShooterRig.h"
#include "scenes/game/ShopRig.h"
#include "scenes/game/SwitchRig.h"
#include "scenes/game/TrackingRig.h"
#include "scenes/game/TutorialRig.h"
#include "scenes/game/WatchAgainRig.h"
#include "scenes/game/Wiring.h"
#include "shooter/PlayerController.h"

namespace game {

GameParts build_game_scene(engine::World& world, const GameContent& content) {
    // Static members outlast a scene, so both classes are reset before any rig builds, not after,
    // when a reset could undo what the rigs had set.
    Gamemanager::reset_statics();
    PlayerController::reset_statics();
    const Assets& assets = *content.assets;
    // Like the rigs themselves, this lives only until the function returns, so a callback left in
    // the scene must not keep a reference to it.
    const GameTemplates templates(assets);

    // In build order, which is also the order the scene's objects are made,
    // drawn at equal depth and started. A new part of the game adds its rig.
    const std::tuple rigs{
        FieldRig{},
        PointerRig{},
        EndLineRig{},
        PuzzleRig{},
        ControllerRig{templates},
        HudRig{},
        WatchAgainRig{content.watch_attempt},
        ComboBarRig{},
        TutorialRig{content},
        FormationRig{},
        ScoreRig{},
        LevelsRig{content, templates},
        ShooterRig{templates, content.shop},
        LaneInputRig{},
        ProgressRig{},
        LevelSelectRig{static_cast<int>(content.levels.size())},
        MusicRig{content},
        OptionsRig{},
        SaveNoticeRig{},
        RemoteSettingsRig{content.deployment},
        TrackingRig{{}, content.deployment},
        ConsentRig{},
        ShopRig{content.shop},
        RewardRig{},
        ChestRig{templates, content.chest_wait_ms},
        MysteryRig{},
        SwitchRig{},
        RatingRig{content.deployment},
        FinaleRig{},
    };
    GameParts parts;
    // Set before the rigs run, because they work with this same object.
    parts.log = &world.log();
    build_and_wire(world, assets, parts, rigs);
    // These two steps take the parts as the rigs left them, so they stay after the build.
    wire_shared_hooks(parts);
    wire_play_blockers(parts);

    TileManager* loader = parts.loader.get();
    // At the default of -1 the selection screen stays up. From 0 upwards it is hidden and an
    // opener is added, provided there is a loader with at least one level.
    if (content.first_level >= 0 && loader && !loader->Level.empty()) {
        if (engine::GameObject* screen = parts.select_screen.get()) screen->set_active(false);
        world.create("Level Opener").add<LevelOpener>(*loader);
    }
    return parts;
}

}  // namespace game
