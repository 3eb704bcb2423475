#include "scenes/GameScene.h"

#include <string>

#include "levels/LevelBuilder.h"
#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledSpriteRenderer.h"
#include "platform/services/AudioService.h"
#include "platform/services/AudioSource.h"
#include "platform/services/CameraShaker.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Border.h"
#include "play/Death.h"
#include "play/Gamemanager.h"
#include "play/PreEndline.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/FieldLayout.h"
#include "scenes/GameHud.h"
#include "scenes/GameTemplates.h"
#include "scenes/LevelSelectScreen.h"
#include "scenes/PuzzleRig.h"
#include "scenes/SceneCommon.h"
#include "scenes/ShooterRig.h"
#include "scenes/VisibilityHooks.h"
#include "shooter/MouseInputs.h"
#include "shooter/PlayerController.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

std::vector<engine::GameObject*> make_lanes(engine::World& world, const Assets& assets) {
    auto& lanes = world.create("Lanes");
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < layout::lane_count; ++i) {
        auto& lane = world.create("Lane" + std::to_string(i + 1), &lanes);
        lane.set_tag("lane");
        // Nearer the camera than the bottles standing in it, so a tap on a
        // bottle still finds its lane.
        lane.set_local_position({layout::lane_x(i), layout::lane_centre_y(), -1});
        const Vec2 size{layout::lane_width, layout::lane_height()};
        lane.add<engine::TiledSpriteRenderer>(assets.sprite("lane_tile"), size, -90);
        auto& box = lane.add<engine::BoxCollider2D>(size, true);
        box.category = layer::lanes;
        box.mask = 0;  // tapped, never touched
        // The outermost lanes open only on seven-lane levels.
        if (i == 0 || i == layout::lane_count - 1) lane.set_active(false);
        made.push_back(&lane);
    }
    return made;
}

void make_floor(engine::World& world, const Assets& assets) {
    auto& floor = world.create("Floor");
    floor.set_local_position({0, layout::floor_y - 0.3f, 0});
    floor.add<engine::TiledSpriteRenderer>(assets.sprite("floor_tile"), Vec2{14, 0.125f}, -80);
}

// Zones around the field that remove whatever flies out of it.
void make_borders(engine::World& world) {
    auto& borders = world.create("Borders");
    const struct {
        const char* name;
        Vec3 at;
        Vec2 size;
    } zones[] = {
        {"Top", {0, 3.4f, 0}, {12, 0.5f}},
        {"Left", {-3.5f, 0, 0}, {0.5f, 8}},
        {"Right", {3.5f, 0, 0}, {0.5f, 8}},
    };
    for (const auto& z : zones) {
        auto& o = world.create(std::string("Border ") + z.name, &borders);
        o.set_local_position(z.at);
        auto& box = o.add<engine::BoxCollider2D>(z.size, true);
        box.category = layer::borders;
        box.mask = layer::play;
        o.add<Border>();
    }
}

engine::GameObject& make_warning_line(engine::World& world, const Assets& assets) {
    auto& line = world.create("WarningLine");
    // Along the top of the near-end zone.
    line.set_local_position({0, level_geometry::lowest_target_y - level_geometry::bottle_height * 0.5f - 0.03f, 0});
    line.add<engine::TiledSpriteRenderer>(assets.sprite("end_line_tile"), Vec2{98.0f / 32.0f, 2.0f / 32.0f}, -70);
    line.set_active(false);
    return line;
}

// Targets meet thrown bottles, bombs and the end lines.
void put_targets_on_their_layer(engine::GameObject& level) {
    std::vector<engine::BoxCollider2D*> boxes;
    if (engine::GameObject* targets = level.child(0)) targets->get_all_in_children(boxes, true);
    for (auto* box : boxes) box->category = layer::targets;
}

TileManager& make_levels(engine::World& world, const GameContent& content, const GameTemplates& templates) {
    LevelLookups looks;
    looks.text = [&world](std::string_view name) -> engine::Ref<engine::UiText> {
        engine::GameObject* o = world.find_by_name(name, true);
        return o ? o->get<engine::UiText>() : nullptr;
    };
    looks.target_sprite = [&templates](std::string_view tag) { return templates.target_sprite(tag); };
    looks.bottle = [&templates](std::string_view tag) { return templates.bottle(tag).value_or(BottleTemplate{}); };
    auto& loader = world.create("TileManager").add<TileManager>();
    for (const LevelSpec& level : content.levels) {
        engine::GameObject& made = build_level(world, level, looks);
        put_targets_on_their_layer(made);
        loader.Level.push_back(&made);
    }
    const int count = static_cast<int>(loader.Level.size());
    loader.currentLevel_toLoad = count > 0 ? std::clamp(content.first_level, 0, count - 1) : 0;
    loader.playablelevelLimit = count - 1;
    return loader;
}

Gamemanager& make_controller(engine::World& world, const GameTemplates& templates) {
    auto& o = world.create("GameManager");
    o.add<engine::AudioSource>();
    auto& gm = o.add<Gamemanager>();
    gm.puzzlecellimg = templates.puzzle_cell();
    gm.Makeanim = templates.hit_effect();
    gm.breakanim = templates.break_effect();
    gm.learpTIME = 0.6f;
    if (auto* audio = world.services().audio) {
        gm.matctaudioclip = audio->load_clip("hit");
        gm.mismatctaudioclip = audio->load_clip("break");
    }
    return gm;
}

MouseInputs& make_lane_input(engine::World& world, const std::vector<engine::GameObject*>& lanes) {
    auto& input = world.create("MouseInputs").add<MouseInputs>();
    input.leftlane3 = lanes[0];
    input.leftlane2 = lanes[1];
    input.leftlane1 = lanes[2];
    input.centerlane = lanes[3];
    input.rightlane1 = lanes[4];
    input.rightlane2 = lanes[5];
    input.rightlane3 = lanes[6];
    input.Lerptime = 1;
    input.delaytimer = 0.25f;
    return input;
}

// The hand and both displays show the level's bottles from the first.
void refresh_shooter(PlayerController& shooter, TileManager& loader) {
    shooter.SetShootable();
    loader.Resetindex();
    shooter.ChangeBottleColor(0);
    if (auto* current = shooter.CurrentBottleSPR.get()) shooter.UpdateBottleColor(0, *current);
    shooter.UpdateNextBottleColor();
}

// Opens the first level the way a level is chosen: with the whole per-level
// set-up and its level-start event. Made last, so it starts after every
// other behaviour of the scene.
class LevelOpener : public engine::Behaviour {
public:
    explicit LevelOpener(TileManager& loader) : loader_(&loader) {}
    void start() override {
        if (loader_) loader_->LoadLevel_ByIndex();
    }

private:
    engine::Ref<TileManager> loader_;
};

// Progress: the currency manager, the level-selection screen and the save
// manager, in that order (the save manager loads the file when it is made
// and refreshes the screen from it).
struct Progress {
    Currencymanager* cm = nullptr;
    Savemanager* sm = nullptr;
    LevelSelectScreen select;
};

Progress make_progress(engine::World& world, const Assets& assets, TileManager& loader, PlayerController& shooter,
                       const GameHud& hud) {
    Progress p;
    p.cm = &world.create("Currencymanager").add<Currencymanager>();
    p.select = make_level_select_screen(world, assets, loader, static_cast<int>(loader.Level.size()));
    p.cm->CoinText = hud.coins_paid_text;
    p.cm->TotalCoinText = p.select.coin_text;
    p.cm->DispalyStarText = p.select.star_text;
    p.cm->LevelSkipcoinText = hud.skip_text;
    p.cm->LevelSkipcoinButton = hud.skip_button;
    auto& sm = world.create("Savemanager").add<Savemanager>();
    sm.panel = p.select.panel;
    sm.Player = shooter.CharacterHolder;
    sm.plc = &shooter;
    p.select.panel->SM = &sm;
    p.sm = &sm;
    return p;
}

void wire_progress(Gamemanager& gm, const Progress& p, const GameHud& hud) {
    hud.skip_button->on_click.add(on(*p.cm, [](Currencymanager& cm) { cm.skip_level_and_go_on(); }));
    // Every time the game-over panel shows is a failed attempt; after enough
    // of them the skip is offered on it.
    hud.game_over_panel->add<VisibilityHooks>().shown.add(on(gm, [](Gamemanager& g) { g.CheckToDisplayLevelSkip(); }));
    // While the level selection is up, taps are for its buttons, not the lanes.
    auto& gate = p.select.screen->add<VisibilityHooks>();
    engine::Ref<Currencymanager> cm = p.cm;
    gate.shown.add(on(gm, [cm](Gamemanager& g) {
        g.InputSet_unset(false);
        if (cm) {
            cm->DisplayCoin();
            cm->ShowTotalStars();
        }
    }));
    gate.hidden.add(on(gm, [](Gamemanager& g) {
        g.SetisRetrying(false);
        g.ResetSkipLevel();
        g.InputSet_unset(true);
    }));
    engine::ObjectHandle screen = p.select.screen;
    hud.complete_levels_button->on_click.add(on(gm, [screen](Gamemanager& g) {
        g.SetisRetrying(true);  // back to the levels, not on to the next one
        g.UnsetLevelComplete();
        if (screen) screen->set_active(true);
    }));
    hud.game_over_levels_button->on_click.add(on(gm, [screen](Gamemanager& g) {
        g.UnsetGameOver();
        if (screen) screen->set_active(true);
    }));
}

// Each level starts with an empty near-end zone, an armed end line and
// fresh combo counters; only the colours the level asks for are shown.
void wire_level_loads(TileManager& loader, MiniPuzzle& puzzle, engine::GameObject& end_line,
                      const std::vector<engine::UiText*>& combo_texts) {
    engine::Ref<Death> death = end_line.get<Death>();
    engine::Ref<PreEndline> near_end = end_line.world().find_first<PreEndline>(true);
    std::vector<engine::ObjectHandle> bottles;
    for (engine::UiText* text : combo_texts) bottles.push_back(text->game_object().parent());
    loader.levelComplete_e.add([death, near_end, bottles] {
        if (near_end) near_end->ResetHitobjects();
        if (death) death->SetunsetHit(false);
    });
    loader.levelComplete_e.add(on(puzzle, [bottles](MiniPuzzle& mp) {
        mp.ResetStats();
        mp.ResetComboBottleColor();
        mp.UpdateAllTexts();
        for (std::size_t c = 0; c < bottles.size(); ++c)
            if (bottles[c]) bottles[c]->set_active(mp.required(static_cast<int>(c) + 1) > 0);
    }));
}

void wire(Gamemanager& gm, TileManager& loader, PlayerController& shooter, const GameHud& hud) {
    engine::Ref<TileManager> tm = &loader;
    engine::Ref<PlayerController> plc = &shooter;
    gm.LevelComplete_e.add(on(loader, [](TileManager& t) { t.LoadNextLevel(); }));
    gm.RetryEvent.add(on(gm, [tm](Gamemanager& g) {
        g.UnsetGameOver();
        if (g.level_complete()) g.UnsetLevelComplete();
        if (tm) tm->LoadLevel_ByIndex();
    }));
    engine::ObjectHandle star_group = hud.star_group;
    gm.LevelComplete_panel_event.add(on(gm, [star_group](Gamemanager& g) {
        if (star_group) star_group->set_local_scale({1, 1});
        g.SetStars();
    }));
    engine::ObjectHandle pause_panel = hud.pause_panel;
    gm.PauseEvent.add(on(gm, [pause_panel](Gamemanager& g) {
        if (pause_panel) pause_panel->set_active(true);
        g.InputSet_unset(false);  // taps on the panel are not lane taps
    }));
    gm.UNPauseEvent.add(on(gm, [pause_panel](Gamemanager& g) {
        if (pause_panel) pause_panel->set_active(false);
        g.InputSet_unset(true);
    }));
    loader.levelComplete_e.add(on(gm, [tm, plc](Gamemanager& g) {
        if (tm && plc) refresh_shooter(*plc, *tm);
        g.ResetMiniPuzzlepositionCounter();
    }));
}

}  // namespace

void build_game_scene(engine::World& world, const GameContent& content) {
    Gamemanager::reset_statics();
    PlayerController::reset_statics();
    const Assets& assets = *content.assets;
    const GameTemplates templates(assets);

    // The field.
    auto& camera = make_pixel_camera(world, night);
    camera.parent()->add<engine::CameraShaker>();
    make_field_background(world, assets);
    auto lanes = make_lanes(world, assets);
    make_floor(world, assets);
    make_borders(world);
    engine::GameObject& end_line = make_end_lines(world, assets);
    MiniPuzzle& puzzle = make_puzzle(world, assets);

    // The controller and its panels, then the levels, which find their combo
    // counters on the panels by name.
    Gamemanager& gm = make_controller(world, templates);
    GameHud hud = make_game_hud(world, assets, gm);
    const std::vector<engine::UiText*> combo_texts = make_combo_bar(world, assets);
    TileManager& loader = make_levels(world, content, templates);
    loader.WarningLine = &make_warning_line(world, assets);

    // The player.
    PlayerController& shooter = make_shooter(world, assets, templates);
    shooter.TM = &loader;
    MouseInputs& input = make_lane_input(world, lanes);
    input.TM = &loader;
    input.p = &shooter;

    gm.TM = &loader;
    gm.mn = &puzzle;
    gm.puzzlePanel = &puzzle.game_object();
    gm.imganim = hud.transition;
    gm.LevelCompletePanel = hud.level_complete_panel;
    gm.GameOverPanel = hud.game_over_panel;
    gm.StarTransform = hud.star_transform;
    gm.CompletedLevelText = hud.completed_level_text;
    gm.hearts.assign(hud.hearts.begin(), hud.hearts.end());
    gm.Cross1 = hud.cross1;
    gm.Cross2 = hud.cross2;
    gm.SkiplevelUI = hud.skip_offer;
    loader.MP = &puzzle;
    loader.lanemanager = &input;
    loader.plc = &shooter;
    puzzle.TM = &loader;
    fit_puzzle(puzzle, assets, shooter);

    Progress progress = make_progress(world, assets, loader, shooter, hud);
    gm.SM = progress.sm;
    gm.CM = progress.cm;
    puzzle.SM = progress.sm;

    wire(gm, loader, shooter, hud);
    wire_progress(gm, progress, hud);
    wire_level_loads(loader, puzzle, end_line, combo_texts);
    if (content.first_level >= 0 && !loader.Level.empty()) {
        progress.select.screen->set_active(false);
        world.create("Level Opener").add<LevelOpener>(loader);
    }
}

}  // namespace game
