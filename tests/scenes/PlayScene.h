#pragma once
// The real game scene, built by its own rigs from levels planned in the
// test, headless, with recording services and no data folder (progress
// lasts only as long as the scene). For the play, shooter, level and puzzle
// tests: they reach the scene's parts by name through GameParts and drive it
// with taps on the lanes and frames of 1/60 s.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelDatacontainer.h"
#include "levels/LevelSpec.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AudioSource.h"
#include "platform/services/CameraShaker.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Bomb.h"
#include "play/Border.h"
#include "play/Death.h"
#include "play/Gamemanager.h"
#include "play/Match.h"
#include "play/PreEndline.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/GameScene.h"
#include "scenes/Palette.h"
#include "scenes/RecordingServices.h"
#include "scenes/SceneList.h"
#include "scenes/game/FieldLayout.h"
#include "scenes/game/GameTemplates.h"
#include "shooter/MouseInputs.h"
#include "shooter/Move.h"
#include "shooter/PlayerController.h"

namespace game::test {

// One target bottle: its colour tag, its lane (1 is the leftmost of seven,
// as in the level files) and its height in the formation.
struct TargetPlan {
    std::string tag{};
    int lane = 4;
    float y = 1.0f;
};

struct LevelPlan {
    Activelanes lanes = Activelanes::Seven;
    std::vector<std::string> bottles{"Red", "Green", "Blue"};
    std::vector<TargetPlan> targets{};
    Hearts heart = Hearts::two_hearts;
    bool bottle_switch = false;
    bool movable = false;
    engine::Vec2 targetpos{};
    float speed = 0;
    std::array<int, 3> combos{};  // matches required of red, green, blue
    bool mystery = false;
    int mystery_count = 2;
};

// Settings of the scene's parts a test may change before the scene starts.
struct SceneOptions {
    int start_level = 0;
    bool cycle_bottles = true;
    bool single_switch_button = true;
    float throw_speed = GameTemplates::throw_speed;
    float cooldown = 0.25f;
    int shooter_slots = 3;
};

class PlayScene {
public:
    static constexpr double frame = 1.0 / 60.0;
    static constexpr int screen_width = 540, screen_height = 960;
    static constexpr float player_y = layout::floor_y;
    static constexpr float lane_y = layout::lane_bottom + 0.2f;  // where a tap on a lane lands
    static constexpr float hand_offset = 16.0f / 32.0f;
    static constexpr float near_end_y = layout::near_end_top - 0.075f;
    static constexpr float end_line_y = layout::near_end_top - 0.2f;
    static constexpr engine::Vec3 puzzle_position{layout::puzzle_x, layout::puzzle_y, 0};
    static constexpr float mystery_release_y = 2.3f;
    static constexpr float pipe_seconds = 0.5f;  // the pouring clip
    static constexpr engine::Color complete_tint = palette::gold;
    // The planned levels' pipe colours for red, green and blue matches.
    static constexpr engine::Color pipe_red{1, 0, 0, 1}, pipe_green{0, 1, 0, 1}, pipe_blue{0, 0, 1, 1};

    // Lanes are numbered 1 (leftmost) to 7, as in the level files and in
    // GameSceneFixture; a number outside them fails the test.
    static float lane_x(int lane) {
        if (lane < 1 || lane > 7) ADD_FAILURE() << "there is no lane " << lane << " (lanes are 1 to 7)";
        return layout::lane_x(lane - 1);
    }
    engine::GameObject* lane(int number) const { return lanes.at(static_cast<std::size_t>(number - 1)); }

    engine::World world;
    RecordingServices services{world.log()};
    engine::SilentAudio& audio = services.audio;
    engine::RecordingVibration& vibration = services.vibration;
    engine::LocalAnalytics& analytics = services.analytics;
    Assets assets;
    GameContent content;
    GameParts parts;

    // --- What the scene is made of, from its parts.
    TileManager* tiles = nullptr;
    Gamemanager* gm = nullptr;
    MiniPuzzle* puzzle = nullptr;
    PlayerController* player = nullptr;
    MouseInputs* mouse = nullptr;
    engine::CameraShaker* shaker = nullptr;
    engine::Animator* transition = nullptr;
    std::array<engine::Animator*, 2> characters{};
    std::array<engine::GameObject*, 7> lanes{};  // lane 1 at index 0: see lane()
    std::array<engine::GameObject*, 3> stars{};
    engine::GameObject* star_group = nullptr;
    engine::GameObject* level_complete_panel = nullptr;
    engine::GameObject* game_over_panel = nullptr;
    engine::UiText* level_text = nullptr;
    std::vector<engine::GameObject*> levels;
    engine::Animator* puzzle_animator = nullptr;  // "Match" and "Mismatch"
    std::array<engine::UiImage*, 2> heart_icons{};
    engine::UiImage* cross1 = nullptr;
    engine::UiImage* cross2 = nullptr;
    engine::GameObject* skip_ui = nullptr;
    engine::UiText* skip_text = nullptr;
    Savemanager* save = nullptr;
    Currencymanager* currencies = nullptr;
    Death* end_line = nullptr;
    engine::Animator* end_line_animator = nullptr;
    engine::Animator* near_end_animator = nullptr;  // the near-end zone blinks the end line
    PreEndline* near_end = nullptr;
    engine::Animator* warning_animator = nullptr;
    engine::GameObject* warning_line = nullptr;
    // Seen frame by frame: pours of the pipe that reached their end, the
    // "Hurt" animations each heart icon has begun, and the colour tags of
    // every bottle and bomb thrown so far ("Bomb" for bombs), in order.
    int pipe_pours = 0;
    std::array<int, 2> hurts{};
    std::vector<std::string> made;

    // The bottle switches: the next-bottle switch and the per-colour ones.
    engine::GameObject* single_switch_button = nullptr;
    std::array<engine::GameObject*, 3> switch_buttons{};

    explicit PlayScene(const std::vector<LevelPlan>& plans, SceneOptions options = {}) {
        world.log().set_echo(false);
        assets.load(std::filesystem::path(BL_SOURCE_DIR) / "assets", world.log());
        content.assets = &assets;
        std::vector<std::string> errors;
        load_economy(std::filesystem::path(BL_SOURCE_DIR) / "assets", content, errors);
        EXPECT_TRUE(errors.empty());
        templates_.emplace(assets);
        for (std::size_t i = 0; i < plans.size(); ++i) content.levels.push_back(spec(plans[i], static_cast<int>(i)));
        content.first_level = options.start_level;
        services.install(world);
        world.set_screen_size(screen_width, screen_height);
        world.input().set_screen_height(screen_height);
        register_scenes(world, content);
        world.register_scene(game_scene, [this, options](engine::World& w) {
            parts = build_game_scene(w, content);
            take_parts();
            apply(options);
        });
        world.load_scene_now(game_scene);
    }
    ~PlayScene() { world.shutdown(); }  // while the services its behaviours use still exist
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;

    // --- Driving it.
    void run_frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            const bool pouring = pipe_active();
            world.tick(frame);
            if (pouring && !pipe_active()) ++pipe_pours;
            note_thrown();
            note_hurts();
        }
    }
    void run_seconds(double seconds) { run_frames(static_cast<int>(seconds / frame + 0.5)); }
    engine::Vec2 screen_of(engine::Vec2 world_point) const {
        return dynamic_cast<const engine::Camera&>(*world.main_camera()).world_to_screen(world_point);
    }
    // A finger down and up on a point of the field; seen in the next frame.
    void tap_at(engine::Vec2 world_point) {
        world.input().press(0, screen_of(world_point));
        world.input().release(0, screen_of(world_point));
    }
    // A tap on the lower end of lane `lane` (1 is the leftmost).
    void tap_lane(int lane) { tap_at({lane_x(lane), lane_y}); }

    // --- Looking at it.
    // The colour a sprite renderer shows: "Red", "Green", "Blue", "wildcard",
    // "Bomb", or "" for none of them.
    std::string shown(const engine::SpriteRenderer* r) const {
        if (!r || !r->sprite.image) return "";
        for (const char* tag : {"Red", "Green", "Blue", "wildcard"})
            if (r->sprite.image == templates_->target_sprite(tag).image) return tag;
        if (r->sprite.image == templates_->bomb().sprite.image) return "Bomb";
        return "";
    }
    std::string hand() const { return shown(player->spr.get()); }
    float player_x() const { return player->game_object().world_position().x; }

    std::vector<engine::GameObject*> targets(int level) const {
        std::vector<engine::GameObject*> out;
        if (engine::GameObject* group = levels[static_cast<std::size_t>(level)]->child(0))
            for (engine::GameObject* t : group->children()) out.push_back(t);
        return out;
    }
    int active_targets(int level) const {
        int n = 0;
        for (auto* t : targets(level)) n += t->active_self() ? 1 : 0;
        return n;
    }
    // Thrown bottles (and bombs) in play, with their colour tags.
    std::vector<std::string> thrown() const {
        std::vector<std::string> out;
        for (Match* m : world.find_all<Match>()) out.push_back(m->game_object().tag());
        for (Bomb* b : world.find_all<Bomb>()) out.push_back(b->game_object().tag());
        return out;
    }
    std::vector<engine::GameObject*> cells() const {
        return std::vector<engine::GameObject*>(puzzle->game_object().children().begin(),
                                                puzzle->game_object().children().end());
    }
    std::vector<std::string> cell_tags() const {
        std::vector<std::string> out;
        for (auto* c : cells()) out.push_back(c->tag());
        return out;
    }
    const engine::Template& cell_template() const { return gm->puzzlecellimg; }
    // A cell carrying `tag` added straight to the puzzle, as one that has landed.
    engine::GameObject& add_cell(const std::string& tag) {
        engine::GameObject& cell = world.instantiate(cell_template(), puzzle_position, &puzzle->game_object());
        cell.set_tag(tag);
        return cell;
    }
    std::size_t log_count(const std::string& text) { return world.log().count(text); }
    std::vector<engine::GameObject*> mystery_bottles() const {
        std::vector<engine::GameObject*> out;
        for (engine::SpriteRenderer* r : world.find_all<engine::SpriteRenderer>(true))
            if (r->game_object().tag() == "MysteryBottle") out.push_back(&r->game_object());
        return out;
    }
    // Combo `combo` (1 red, 2 green, 3 blue): its counter and the picture it
    // stands on. The combo bar serves every level.
    engine::UiText* combo_text(int combo) const { return parts.combo_texts[static_cast<std::size_t>(combo - 1)].get(); }
    engine::UiImage* combo_bottle(int combo) const {
        return combo_text(combo)->game_object().parent()->get<engine::UiImage>();
    }
    static engine::Animator* animator_of(const engine::UiText* text) {
        return text->game_object().get<engine::Animator>();
    }

    // A bottle of `tag` thrown straight up from `from`, as the shooter throws.
    engine::GameObject& launch(const std::string& tag, engine::Vec3 from, float speed = GameTemplates::throw_speed) {
        const BottleTemplate bottle = tag == "Bomb" ? templates_->bomb() : *templates_->bottle(tag);
        engine::GameObject& thrown = world.instantiate(bottle.recipe, from);
        thrown.get<engine::Rigidbody2D>()->set_velocity({0, speed});
        return thrown;
    }
    // A bottle thrown up lane `lane` from the hand's height.
    engine::GameObject& launch_in_lane(const std::string& tag, int lane) {
        return launch(tag, {lane_x(lane), player_y + hand_offset, 0});
    }
    int effects_played(const std::string& clip) const { return static_cast<int>(audio.count_effects(clip)); }

private:
    static LevelSpec spec(const LevelPlan& plan, int index) {
        LevelSpec s;
        s.file = "planned level " + std::to_string(index + 1);
        s.number = index + 1;
        s.activelanes = plan.lanes;
        s.heart = plan.heart;
        s.BottleSwitch = plan.bottle_switch;
        s.isMovableLevel = plan.movable;
        s.targetpos = plan.targetpos;
        s.speed = plan.speed;
        s.NoOfShootableBottles = static_cast<std::int32_t>(plan.bottles.size());
        s.Shootables_for_CURRENT_lvl = plan.bottles;
        s._Combo1count = plan.combos[0];
        s._Combo2count = plan.combos[1];
        s._Combo3count = plan.combos[2];
        s.combo1text = "RedComboText";
        s.combo2text = "GreenComboText";
        s.combo3text = "BlueComboText";
        s.comboPipecolorR = pipe_red;
        s.comboPipecolorG = pipe_green;
        s.comboPipecolorB = pipe_blue;
        s.MysteryBottle = plan.mystery;
        s.MysteryBottleCount = plan.mystery_count;
        for (const TargetPlan& t : plan.targets) s.targets.push_back({t.tag, t.lane, {lane_x(t.lane), t.y}});
        return s;
    }

    bool pipe_active() const {
        const MiniPuzzle* mp = parts.puzzle.get();  // gone once another scene loads
        engine::GameObject* pipe = mp ? mp->pipe() : nullptr;
        return pipe && pipe->active_self();
    }
    void note_thrown() {
        auto note = [this](const engine::GameObject& o) {
            for (const auto& h : seen_thrown_)
                if (h.get() == &o) return;
            seen_thrown_.emplace_back(&o);
            made.push_back(o.tag());
        };
        for (Match* m : world.find_all<Match>(true)) note(m->game_object());
        for (Bomb* b : world.find_all<Bomb>(true)) note(b->game_object());
    }
    void note_hurts() {
        for (std::size_t i = 0; i < hurts.size() && i < parts.hearts.size(); ++i) {
            const engine::UiImage* icon = parts.hearts[i].get();
            const engine::Animator* a = icon ? icon->game_object().get<engine::Animator>() : nullptr;
            if (!a) continue;
            const bool hurt = a->is_in_state("Hurt");
            if (hurt && (!was_hurt_[i] || a->state_time() < hurt_time_[i])) ++hurts[i];
            was_hurt_[i] = hurt;
            hurt_time_[i] = a->state_time();
        }
    }

    void take_parts() {
        tiles = parts.loader.get();
        gm = parts.gm.get();
        puzzle = parts.puzzle.get();
        player = parts.shooter.get();
        mouse = parts.lane_input.get();
        shaker = parts.shaker.get();
        transition = parts.transition.get();
        for (std::size_t i = 0; i < lanes.size(); ++i) lanes[i] = parts.lanes[i].get();
        if (engine::GameObject* holder = player->CharacterHolder.get())
            for (std::size_t i = 0; i < characters.size(); ++i)
                characters[i] = holder->child(i)->get<engine::Animator>();
        for (std::size_t i = 0; i < stars.size(); ++i) stars[i] = parts.star_transform->child(i);
        star_group = parts.star_group.get();
        level_complete_panel = parts.level_complete_panel.get();
        game_over_panel = parts.game_over_panel.get();
        level_text = parts.completed_level_text.get();
        for (const auto& level : tiles->Level) levels.push_back(level.get());
        puzzle_animator = puzzle->miniPuzzleAnimator.get();
        for (std::size_t i = 0; i < heart_icons.size(); ++i) heart_icons[i] = parts.hearts[i].get();
        cross1 = parts.cross1.get();
        cross2 = parts.cross2.get();
        skip_ui = parts.skip_offer.get();
        skip_text = parts.skip_text.get();
        save = parts.sm.get();
        currencies = parts.cm.get();
        end_line = parts.end_line.get();
        end_line_animator = end_line->game_object().get<engine::Animator>();
        near_end = parts.near_end.get();
        near_end_animator = near_end->NearEndlineAnimator.get();
        warning_animator = near_end->WarningSpriteAnimator.get();
        warning_line = tiles->WarningLine.get();
    }

    void apply(const SceneOptions& options) {
        player->isCycleBottle = options.cycle_bottles;
        player->speed = options.throw_speed;
        player->shootable.resize(static_cast<std::size_t>(options.shooter_slots));
        mouse->delaytimer = options.cooldown;
        tiles->SingleBottleSwitchbutton = options.single_switch_button;
        single_switch_button = tiles->BottleSwitchButton.get();
        for (std::size_t i = 0; i < switch_buttons.size() && i < tiles->BottleSwitchButtons.size(); ++i)
            switch_buttons[i] = tiles->BottleSwitchButtons[i].get();
    }

    std::optional<GameTemplates> templates_;
    std::vector<engine::ObjectHandle> seen_thrown_;
    std::array<bool, 2> was_hurt_{};
    std::array<double, 2> hurt_time_{};  // made once the art is loaded
};

}  // namespace game::test
