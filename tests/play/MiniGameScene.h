#pragma once
// A small game scene built by hand for the play, shooter, level and puzzle
// tests: a camera, levels with their targets and combo bottles, the level
// loader, the game state controller with its panels, hearts and skip offer,
// the combo puzzle with its pipe, the shooter with its character, hand and
// displays, lane input with seven lanes, a border, the near-end zone and the
// end line, and the save and currency managers (no data folder).
// Taps go in through the world's input at the lanes' screen positions and
// frames are stepped at 1/60 s.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AudioSource.h"
#include "platform/services/CameraShaker.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/RecordingVibration.h"
#include "platform/services/SilentAudio.h"
#include "platform/storage/Clock.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Balls.h"
#include "play/Bomb.h"
#include "play/Border.h"
#include "play/Death.h"
#include "play/Gamemanager.h"
#include "play/Match.h"
#include "play/PreEndline.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "puzzle/Disable.h"
#include "puzzle/MiniPuzzle.h"
#include "shooter/MouseInputs.h"
#include "shooter/Move.h"
#include "shooter/PlayerController.h"

namespace game::test {

// One target bottle: its colour tag, its lane (0 is the leftmost of seven)
// and its height.
struct TargetPlan {
    std::string tag{};
    // From 0 to 6, and 3 is the centre lane at x = 0. The height below is in world units.
    int lane = 3;
    float y = 1.0f;
};

// One entry makes one level: make_levels copies the values into a LevelDatacontainer and builds
// the targets and combo bottles. The defaults give a standing formation with two hearts and no
// matches required.
struct LevelPlan {
    Activelanes lanes = Activelanes::Seven;
    // Each tag becomes a bottle template in this order, and the length of the list becomes the
    // level's number of shootable bottles.
    std::vector<std::string> bottles{"Red", "Green", "Blue"};
    std::vector<TargetPlan> targets{};
    Hearts heart = Hearts::two_hearts;
    bool bottle_switch = false;
    // When this is false no Move component is added, and targetpos and speed below have no effect.
    bool movable = false;
    engine::Vec2 targetpos{};
    float speed = 0;
    std::array<int, 3> combos{};  // matches required of red, green, blue
    bool mystery = false;
    int mystery_count = 2;
};

struct SceneOptions {
    // An index into the plans, counted from 0.
    int start_level = 0;
    bool cycle_bottles = true;
    bool single_switch_button = true;
    float throw_speed = 12;
    // Seconds, handed to the lane input as its delay timer.
    float cooldown = 0.2f;
    int shooter_slots = 3;
};

// The pointers below lead to objects inside the world. After a test destroys such an object or
// changes the scene, it must not use the pointer again.
class MiniGameScene {
public:
    // Play field geometry, world units. The camera sees x in [-1.8, 1.8] and
    // y in [-3.2, 3.2] at 100 screen pixels a unit on a 360 × 640 screen.
    static constexpr int screen_width = 360, screen_height = 640;
    static constexpr float pixels_per_unit = 100;
    // The outermost lanes lie at x = -1.35 and 1.35, inside the camera's 1.8. Tap strips are 0.4
    // wide, which leaves a gap of 0.05 between neighbours.
    static constexpr float lane_spacing = 0.45f;
    // The lanes' tap strips lie below the character. They meet nothing
    // (mask 0): a bomb's blast would clear a lane it entered.
    static constexpr float lane_y = -2.9f;
    static constexpr float player_y = -2.3f;
    // Added to the character's height, this puts the hand at y = -2.1.
    static constexpr float hand_offset = 0.2f;
    static constexpr engine::Vec3 puzzle_position{-1.6f, -1.0f, 0};
    static constexpr double frame = 1.0 / 60.0;
    // The end line and the near-end zone lie below the character (a bomb
    // starts from the character itself), so nothing thrown ever crosses
    // them; only a formation that comes down does.
    static constexpr float end_line_y = -2.9f;
    static constexpr float near_end_y = -2.7f;
    static constexpr float pipe_seconds = 0.5f;  // the pouring clip
    static constexpr engine::Vec3 mystery_position{0, 2, 0};
    static constexpr engine::Color complete_tint{0.5f, 1, 0.5f, 1};
    // The level's pipe colours for red, green and blue matches.
    static constexpr engine::Color pipe_red{1, 0, 0, 1}, pipe_green{0, 1, 0, 1}, pipe_blue{0, 0, 1, 1};

    // Lane 0 gives (0 - 3) * 0.45 = -1.35, lane 3 gives 0 and lane 6 gives 1.35. The number is not
    // checked, so 7 would give a place to the right of the last lane.
    static constexpr float lane_x(int lane) { return static_cast<float>(lane - 3) * lane_spacing; }

    // --- Services (they outlive the world).
    engine::Log service_log;
    // Takes service_log, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    engine::SilentAudio audio{engine::AudioSetup{}, service_log};
    engine::RecordingVibration vibration;
    engine::FixedClock clock;
    // Takes clock, and so has to stay below it for the same reason.
    engine::LocalAnalytics analytics{clock};

    // Looks of the bottles, the bomb, a cell and a target, by name.
    std::map<std::string, std::unique_ptr<engine::Image>> pictures;

    // Declared after the services and the pictures, so it is destroyed before them. Sprites hold
    // plain pointers to images in pictures, and moving this member up would leave them pointing at
    // freed images during teardown.
    engine::World world;

    // --- What the scene is made of.
    TileManager* tiles = nullptr;
    Gamemanager* gm = nullptr;
    MiniPuzzle* puzzle = nullptr;
    PlayerController* player = nullptr;
    MouseInputs* mouse = nullptr;
    engine::CameraShaker* shaker = nullptr;
    engine::Animator* transition = nullptr;  // the scene-transition animator
    std::array<engine::Animator*, 2> characters{};
    // Indexed from left to right, like TargetPlan's lane.
    std::array<engine::GameObject*, 7> lanes{};
    std::array<engine::GameObject*, 3> stars{};
    std::array<engine::GameObject*, 3> switch_buttons{};
    engine::GameObject* star_group = nullptr;
    engine::GameObject* single_switch_button = nullptr;
    engine::GameObject* warning_line = nullptr;
    engine::GameObject* level_complete_panel = nullptr;
    engine::GameObject* game_over_panel = nullptr;
    engine::UiText* level_text = nullptr;
    engine::AudioClipHandle hit_clip, break_clip;
    // In the order of the plans, so levels[0] is the object named "Level1". combo_texts below is
    // filled in step with it.
    std::vector<engine::GameObject*> levels;
    // Per level, the combo texts of red, green and blue, each on its combo
    // bottle's picture.
    std::vector<std::array<engine::UiText*, 3>> combo_texts;
    engine::Animator* puzzle_animator = nullptr;  // "Match" and "Mismatch"
    engine::SpriteRenderer* bomb_picture = nullptr;
    engine::UiText* puzzle_text = nullptr;
    std::array<engine::UiImage*, 2> heart_icons{};
    std::array<int, 2> hurts{};  // "Hurt" animations each icon has begun
    engine::UiImage* cross1 = nullptr;
    engine::UiImage* cross2 = nullptr;
    engine::GameObject* skip_ui = nullptr;
    engine::UiText* skip_text = nullptr;
    Savemanager* save = nullptr;
    Currencymanager* currencies = nullptr;
    Death* end_line = nullptr;
    engine::Animator* end_line_animator = nullptr;
    PreEndline* near_end = nullptr;
    engine::Animator* near_end_animator = nullptr;
    engine::Animator* warning_animator = nullptr;
    int pipe_pours = 0;  // pouring clips that reached their end
    // Bottles and bombs made from this scene's templates so far, by colour
    // tag ("Bomb" for bombs), in the order they were made.
    std::vector<std::string> made;

    explicit MiniGameScene(std::vector<LevelPlan> plans, SceneOptions options = {}) : options_(options) {
        // The templates keep a pointer to the scene: it never moves.
        world.log().set_echo(false);
        world.set_screen_size(screen_width, screen_height);
        // The services go in before the build, so that components find them from the moment they
        // are added.
        world.services().audio = &audio;
        world.services().vibration = &vibration;
        world.services().analytics = &analytics;
        // make_controller copies these handles into the controller, so they must exist before the
        // build.
        hit_clip = make_clip("hit");
        break_clip = make_clip("break");
        // Static state outlives a scene. Without these resets a controller or shooter from an
        // earlier test could still be registered when the new one is made.
        Gamemanager::reset_statics();
        PlayerController::reset_statics();
        world.build([&] { build(plans); });
    }

    // --- Driving it.
    void run_frames(int frames) {
        // Time advances by the same 1/60 second whatever the machine's speed, so timings in tests
        // repeat exactly.
        for (int i = 0; i < frames; ++i) world.tick(frame);
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame: 0.35 seconds gives 21 frames.
    // Without it a quotient just below a whole number would lose a frame. Less than half a frame
    // runs none.
    void run_seconds(double seconds) { run_frames(static_cast<int>(seconds / frame + 0.5)); }

    static engine::Vec2 screen_of(engine::Vec2 world_point) {
        // The camera looks at the origin, so the world's (0, 0) lands in mid-screen at (180, 320).
        // Lane 6's strip at (1.35, -2.9) lands at (315, 30), with y growing upwards.
        return {world_point.x * pixels_per_unit + screen_width / 2.0f,
                world_point.y * pixels_per_unit + screen_height / 2.0f};
    }
    // A finger down and up on a point of the field; seen in the next frame.
    void tap_at(engine::Vec2 world_point) {
        world.input().press(0, screen_of(world_point));
        world.input().release(0, screen_of(world_point));
    }
    // Aims at the strip's place whether or not the lane is open. A closed lane's object is
    // inactive.
    void tap_lane(int lane) { tap_at({lane_x(lane), lane_y}); }

    // A first scene (index 0) to go back to: an empty one.
    void engine_scene_zero() {
        // Call this before a test goes back to scene 0, since the constructor registers no scene
        // under that index.
        world.register_scene(0, [](engine::World&) {});
    }

    // --- Looking at it.
    const engine::Image* picture(const std::string& name) const {
        // Looks without creating: an unknown name gives null, where the private image() would make
        // a new picture.
        auto it = pictures.find(name);
        return it == pictures.end() ? nullptr : it->second.get();
    }
    // The colour name a sprite renderer shows ("" for none).
    std::string shown(const engine::SpriteRenderer* r) const {
        if (!r) return "";
        // Works backwards from the image's address to its name. That is sound because image()
        // makes one picture per name and hands out the same pointer from then on. A renderer
        // without an image matches none and gives "".
        for (const auto& [name, image] : pictures)
            if (r->sprite.image == image.get()) return name;
        return "";
    }
    std::string hand() const { return shown(player->spr.get()); }
    float player_x() const { return player->game_object().world_position().x; }

    std::vector<engine::GameObject*> targets(int level) const {
        std::vector<engine::GameObject*> out;
        // Relies on make_levels creating the "Targets" group as the level's first child. If a
        // combo bottle were made before it, this would return that bottle's children. Hidden
        // targets are included.
        if (engine::GameObject* group = levels[static_cast<std::size_t>(level)]->child(0))
            for (engine::GameObject* t : group->children()) out.push_back(t);
        return out;
    }
    int active_targets(int level) const {
        int n = 0;
        // Reads the target's own flag and not that of its parents, so the targets of a level that
        // is itself hidden still count.
        for (auto* t : targets(level)) n += t->active_self() ? 1 : 0;
        return n;
    }
    // Thrown bottles (and bombs) in play, with their colour tags.
    std::vector<std::string> thrown() const {
        std::vector<std::string> out;
        // Bottles are listed before bombs, so the order of the result is not the order of the
        // throws. Use made for the order of creation.
        for (Match* m : world.find_all<Match>()) out.push_back(m->game_object().tag());
        for (Bomb* b : world.find_all<Bomb>()) out.push_back(b->game_object().tag());
        return out;
    }
    std::vector<engine::GameObject*> cells() const {
        // A copy of the list of children, so a test can destroy cells while looping over it
        // without changing what it loops over.
        return std::vector<engine::GameObject*>(puzzle->game_object().children().begin(),
                                                puzzle->game_object().children().end());
    }
    std::vector<std::string> cell_tags() const {
        std::vector<std::string> out;
        for (auto* c : cells()) out.push_back(c->tag());
        return out;
    }
    // A cell carrying `tag` added straight to the puzzle (the combo puzzle's
    // own cells arrive with its checks); active, like one that has landed.
    engine::GameObject& add_cell(const std::string& tag) {
        // Cells added this way share one spot instead of stacking in slots, which suits tests that
        // depend on the tags alone. The template sets no tag, so it is given right after.
        engine::GameObject& cell = world.instantiate(cell_template(), puzzle_position, &puzzle->game_object());
        cell.set_tag(tag);
        return cell;
    }
    // Counts lines in the world's log. What the audio service writes goes to service_log and is
    // not seen here.
    std::size_t log_count(const std::string& text) { return world.log().count(text); }
    std::vector<engine::GameObject*> mystery_bottles() const {
        std::vector<engine::GameObject*> out;
        for (engine::SpriteRenderer* r : world.find_all<engine::SpriteRenderer>(true))
            if (r->game_object().name() == "MysteryBottle") out.push_back(&r->game_object());
        return out;
    }
    // The picture of a combo bottle: the parent of its text.
    engine::SpriteRenderer* combo_bottle(int level, int combo) const {
        // Levels count from 0 but combos from 1: combo 1 is red at index 0, and 3 is blue. A combo
        // of 0 would turn into a huge index. The step to the parent depends on make_levels putting
        // the text under the bottle's picture.
        return combo_texts[static_cast<std::size_t>(level)][static_cast<std::size_t>(combo - 1)]
            ->game_object()
            .parent()
            ->get<engine::SpriteRenderer>();
    }
    engine::UiText* combo_text(int level, int combo) const {
        return combo_texts[static_cast<std::size_t>(level)][static_cast<std::size_t>(combo - 1)];
    }
    static engine::Animator* animator_of(const engine::UiText* text) {
        return text->game_object().get<engine::Animator>();
    }

    // A bottle of `tag` thrown straight up from `from`, as the shooter throws.
    engine::GameObject& launch(const std::string& tag, engine::Vec3 from, float speed = 12) {
        // Goes around the shooter, its cooldown and the input gate, so a test can throw at any
        // time. The bottle is still recorded in made, because the recipe does that.
        engine::GameObject& bottle = world.instantiate(bottle_template(tag).recipe, from);
        bottle.get<engine::Rigidbody2D>()->set_velocity({0, speed});
        return bottle;
    }
    // A bottle thrown up lane `lane` from the hand's height.
    engine::GameObject& launch_in_lane(const std::string& tag, int lane) {
        // Starts at y = -2.1. For a target at y = 1 the centres are 3.1 apart, and taking off the
        // half heights 0.175 and 0.225 leaves 2.7 units, about 0.23 seconds at speed 12 if nothing
        // slows the bottle.
        return launch(tag, {lane_x(lane), player_y + hand_offset, 0});
    }
    // Found by the clip's name, so tests ask for names given to make_clip, such as "hit" or
    // "break".
    int effects_played(const std::string& clip) const { return static_cast<int>(audio.count_effects(clip)); }

    // --- Templates, public so tests can make more of them.
    BottleTemplate bottle_template(const std::string& tag) {
        BottleTemplate t;
        t.tag = tag;
        t.sprite = engine::Sprite(image(tag));
        t.recipe.name = tag + "Bottle";
        // Copied so that the recipe carries its own sprite: t is local to this call, while the
        // recipe runs later, once for each bottle made.
        engine::Sprite look = t.sprite;
        t.recipe.build = [this, look, tag](engine::GameObject& root) {
            // Written when the recipe runs, not when the template is created, so templates that
            // are never used leave no entry.
            made.push_back(tag);
            root.set_tag(tag);
            root.add<engine::SpriteRenderer>(look, 2);
            root.add<engine::Rigidbody2D>(engine::BodyType::Dynamic).bullet = true;
            root.add<engine::BoxCollider2D>(engine::Vec2{0.25f, 0.35f});
            root.add<Match>();
        };
        return t;
    }
    BottleTemplate bomb_template() {
        BottleTemplate t;
        t.tag = "Bomb";
        t.sprite = engine::Sprite(image("Bomb"));
        t.recipe.name = "Bomb";
        engine::Sprite look = t.sprite;
        t.recipe.build = [this, look](engine::GameObject& root) {
            made.push_back("Bomb");
            root.set_tag("Bomb");
            root.add<engine::SpriteRenderer>(look, 2);
            root.add<engine::Rigidbody2D>(engine::BodyType::Dynamic).bullet = true;
            root.add<engine::BoxCollider2D>(engine::Vec2{0.1f, 0.1f}, true);  // the blast, widened on contact
            // The solid box that meets a target. The trigger above starts smaller, at 0.1, and
            // lies wholly inside it.
            root.add<engine::BoxCollider2D>(engine::Vec2{0.3f, 0.3f});
            root.add<Bomb>();
        };
        return t;
    }
    // The pipe: a bent and a straight piece, and an animator that pours on
    // "ComboPipe" and ends its clip with the two events Disable answers.
    engine::Template pipe_template() {
        auto pour = std::make_shared<engine::AnimationClip>("Pour", pipe_seconds);
        // Both events fall at the end of the clip, 0.5 seconds in, with the text event added
        // before the end event.
        pour->add_event(pipe_seconds, Disable::text_event).add_event(pipe_seconds, Disable::end_event);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->add_state("Hidden");
        controller->add_state("Pour", pour);
        controller->add_transition("Hidden", "Pour").on_trigger("ComboPipe");
        // Back to Hidden once the clip is over, so that a later "ComboPipe" trigger can pour
        // again.
        controller->add_transition("Pour", "Hidden").at_end();
        engine::Sprite look(image("Pipe"));
        return {"ComboPipe", [this, controller, look](engine::GameObject& root) {
                    auto& animator = root.add<engine::Animator>(controller);
                    // Counts finished pours beside whatever Disable does with the same event. A
                    // pipe stopped in mid-clip is not counted.
                    animator.on_event(Disable::end_event, [this] { ++pipe_pours; });
                    root.add<Disable>();
                    for (const char* name : {"Bent", "Straight"})
                        world.create(name, &root).add<engine::SpriteRenderer>(look, 3);
                }};
    }
    engine::Template mystery_template() {
        engine::Sprite look(image("Mystery"));
        return {"MysteryBottle", [look](engine::GameObject& root) {
                    // The recipe chooses its own place, so a test can expect the bottle at
                    // mystery_position.
                    root.set_world_position(mystery_position);
                    root.add<engine::SpriteRenderer>(look, 4);
                }};
    }
    engine::Template cell_template() {
        engine::Sprite look(image("Cell"));
        return {"Cell", [look](engine::GameObject& root) {
                    // Half transparent white with the plain "Cell" picture. Tag and colour picture
                    // are left to whoever makes the cell.
                    root.add<engine::SpriteRenderer>(look, 1).color = {1, 1, 1, 0.5f};
                }};
    }
    // A target bottle of `tag` standing at `at` under `parent`.
    engine::GameObject& make_target(const std::string& tag, engine::Vec3 at, engine::GameObject* parent) {
        engine::GameObject& t = world.create(tag + "Target", parent);
        t.set_tag(tag);
        // Set after the parent is given and in world terms, so `at` is where the target stands
        // even under a group that is not at the origin.
        t.set_world_position(at);
        t.add<engine::SpriteRenderer>(engine::Sprite(image(tag)), 1);
        // Kinematic, so a bottle's impact does not push the target away, and a moving formation is
        // carried by its group.
        t.add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
        t.add<engine::BoxCollider2D>(engine::Vec2{0.35f, 0.45f});
        t.add<Balls>();
        return t;
    }

private:
    const engine::Image* image(const std::string& name) {
        auto& slot = pictures[name];
        // Made on first use and kept. The map owns it through a unique_ptr, so the pointer stays
        // good when more pictures are added, and shown() can compare addresses.
        if (!slot) slot = std::make_unique<engine::Image>(8, 8);
        return slot.get();
    }
    engine::AudioClipHandle make_clip(const std::string& name) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        // Silence: tests care about the name of a played clip, not its sound.
        clip->samples.assign(441, 0);
        return clip;
    }
    static engine::Template effect_template(const std::string& name) {
        return {name, [](engine::GameObject& root) { root.add<engine::ParticleSystem>(); }};
    }

    // The order matters. The loader needs the levels, controller, shooter and lane input. The
    // progress step needs the controller and its skip text, and the puzzle wiring needs the
    // loader, the save manager and the hand's renderer.
    void build(const std::vector<LevelPlan>& plans) {
        make_camera();
        make_levels(plans);
        make_controller();
        make_shooter();
        make_lanes();
        make_loader(plans);
        make_border();
        make_end_lines();
        make_progress();
        wire_puzzle();
    }

    void make_camera() {
        auto& rig = world.create("CameraRig");
        shaker = &rig.add<engine::CameraShaker>();
        auto& cam = world.create("Main Camera", &rig);
        // Half the visible height: 640 / (2 * 100) = 3.2 units. The screen's proportions then give
        // 3.2 * 360 / 640 = 1.8 units to each side.
        cam.add<engine::Camera>().orthographic_size = screen_height / (2 * pixels_per_unit);
    }

    void make_levels(const std::vector<LevelPlan>& plans) {
        for (std::size_t i = 0; i < plans.size(); ++i) {
            const LevelPlan& plan = plans[i];
            auto& level = world.create("Level" + std::to_string(i + 1));
            auto& data = level.add<LevelDatacontainer>();
            data.activelanes = plan.lanes;
            data.heart = plan.heart;
            data.BottleSwitch = plan.bottle_switch;
            data.isMovableLevel = plan.movable;
            // Taken from the same list that fills the shootables below, so count and list agree.
            data.NoOfShootableBottles = static_cast<std::int32_t>(plan.bottles.size());
            for (const auto& tag : plan.bottles) data.Shootables_for_CURRENT_lvl.push_back(bottle_template(tag));
            // Must remain the first child created under the level, because targets() fetches it as
            // child 0.
            auto& group = world.create("Targets", &level);
            if (plan.movable) {
                auto& move = group.add<Move>();
                move.targetpos = plan.targetpos;
                move.speed = plan.speed;
            }
            // The lane gives x and the plan gives y, both in world units.
            for (const auto& t : plan.targets) make_target(t.tag, {lane_x(t.lane), t.y, 0}, &group);
            data._Combo1count = plan.combos[0];
            data._Combo2count = plan.combos[1];
            data._Combo3count = plan.combos[2];
            data.comboPipecolorR = pipe_red;
            data.comboPipecolorG = pipe_green;
            data.comboPipecolorB = pipe_blue;
            data.MysteryBottle = plan.mystery;
            data.MysteryBottleCount = plan.mystery_count;
            std::array<engine::UiText*, 3> texts{};
            for (int combo = 0; combo < 3; ++combo) {
                auto& bottle = world.create("ComboBottle" + std::to_string(combo + 1), &level);
                // The bottles stand in a column on the right, at heights 2.5, 2.0 and 1.5 for red,
                // green and blue.
                bottle.set_local_position({1.4f, 2.5f - 0.5f * static_cast<float>(combo), 0});
                bottle.add<engine::SpriteRenderer>(engine::Sprite(image("ComboBottle")), 1);
                // A child of the bottle's picture, which is how combo_bottle() gets from a text to
                // its bottle.
                auto& text = world.create("ComboText", &bottle);
                texts[static_cast<std::size_t>(combo)] = &text.add<engine::UiText>();
                text.add<engine::Animator>(combo_text_controller());
            }
            data.combo1text = texts[0];
            data.combo2text = texts[1];
            data.combo3text = texts[2];
            // Pushed together with the level below, so that one index serves both lists.
            combo_texts.push_back(texts);
            levels.push_back(&level);
        }
    }

    void make_controller() {
        auto& transition_object = world.create("SceneTransition");
        // It is given no animator controller, so no transition here uses up a trigger. Tests can
        // read triggers such as "SceneTin" after they fire.
        transition = &transition_object.add<engine::Animator>();

        auto& panel = world.create("Puzzle");
        panel.set_local_position(puzzle_position);
        puzzle = &panel.add<MiniPuzzle>();

        level_complete_panel = &world.create("LevelCompletePanel");
        level_complete_panel->set_active(false);
        // The stars live inside the completion panel, which starts hidden. A star can therefore be
        // active by its own flag while the panel keeps it off the screen.
        star_group = &world.create("StarGroup", level_complete_panel);
        auto& star_holder = world.create("Stars", star_group);
        for (int i = 0; i < 3; ++i) {
            stars[static_cast<std::size_t>(i)] = &world.create("Star" + std::to_string(i), &star_holder);
            stars[static_cast<std::size_t>(i)]->set_active(false);
        }
        auto& text = world.create("CompletedLevelText", level_complete_panel);
        level_text = &text.add<engine::UiText>();
        game_over_panel = &world.create("GameOverPanel");
        game_over_panel->set_active(false);

        auto& controller = world.create("GameManager");
        // Added ahead of the controller, so the object already has its audio source when the
        // controller is made.
        controller.add<engine::AudioSource>();
        // The controller exists from here, but its links are filled in piece by piece: TM arrives
        // in make_loader, SM and CM in make_progress. They are complete by the end of the build,
        // before the first frame.
        gm = &controller.add<Gamemanager>();
        gm->imganim = transition;
        gm->LevelCompletePanel = level_complete_panel;
        gm->GameOverPanel = game_over_panel;
        // The holder's children are the three stars in order. The group that is scaled is the
        // holder's parent.
        gm->StarTransform = &star_holder;
        gm->CompletedLevelText = level_text;
        gm->mn = puzzle;
        gm->puzzlePanel = &panel;
        gm->puzzlecellimg = cell_template();
        gm->Makeanim = effect_template("HitEffect");
        gm->breakanim = effect_template("BreakEffect");
        gm->matctaudioclip = hit_clip;
        gm->mismatctaudioclip = break_clip;

        auto& hud = world.create("Hearts");
        for (int i = 0; i < 2; ++i) {
            auto& icon = world.create("Heart" + std::to_string(i), &hud);
            heart_icons[static_cast<std::size_t>(i)] = &icon.add<engine::UiImage>();
            auto& animator = icon.add<engine::Animator>(hurt_controller());
            // The listener takes i by value, as it outlives the loop, and adds to the count of its
            // own icon.
            animator.on_event("hurt", [this, i] { ++hurts[static_cast<std::size_t>(i)]; });
            gm->hearts.push_back(heart_icons[static_cast<std::size_t>(i)]);
        }
        cross1 = &world.create("Cross1", &hud).add<engine::UiImage>();
        cross2 = &world.create("Cross2", &hud).add<engine::UiImage>();
        gm->Cross1 = cross1;
        gm->Cross2 = cross2;
        // Under the game over panel, so the offer is seen only along with it.
        skip_ui = &world.create("SkipLevel", game_over_panel);
        skip_text = &world.create("SkipText", skip_ui).add<engine::UiText>();
        gm->SkiplevelUI = skip_ui;
        gm->RetriesRequiredforLevelSkip = 2;
    }

    void make_shooter() {
        auto& body = world.create("Player");
        body.set_tag("Player");
        body.set_local_position({0, player_y, 0});
        player = &body.add<PlayerController>();
        auto& hand_object = world.create("Hand", &body);
        hand_object.set_local_position({0, hand_offset, 0});
        // The renderer of the bottle in hand. wire_puzzle gives the same one to the puzzle, so the
        // two share a picture.
        player->spr = &hand_object.add<engine::SpriteRenderer>();
        auto& next = world.create("NextBottle");
        next.set_local_position({1.5f, -3.0f, 0});
        player->NextBottleSPR = &next.add<engine::SpriteRenderer>();
        auto& current = world.create("CurrentBottle");
        current.set_local_position({1.2f, -3.0f, 0});
        player->CurrentBottleSPR = &current.add<engine::SpriteRenderer>();
        auto& holder = world.create("CharacterHolder", &body);
        for (int i = 0; i < 2; ++i) {
            auto& character = world.create("Character" + std::to_string(i), &holder);
            characters[static_cast<std::size_t>(i)] = &character.add<engine::Animator>();
            // Character 0 is the one shown at the start.
            character.set_active(i == 0);
        }
        player->CharacterHolder = &holder;
        player->speed = options_.throw_speed;
        player->isCycleBottle = options_.cycle_bottles;
        player->Bomb = bomb_template();
        // Sets the number of slots and leaves them empty. take_level_bottles, wired up in
        // make_loader, brings in the bottles of the level.
        player->shootable.resize(static_cast<std::size_t>(options_.shooter_slots));
    }

    void make_lanes() {
        auto& input = world.create("LaneInput");
        auto& lanes_parent = world.create("Lanes");
        for (int i = 0; i < 7; ++i) {
            auto& lane = world.create("Lane" + std::to_string(i), &lanes_parent);
            lane.set_tag("lane");
            lane.set_local_position({lane_x(i), lane_y, 0});
            lane.add<engine::BoxCollider2D>(engine::Vec2{0.4f, 0.5f}, true).mask = 0;  // tapped, never met
            lanes[static_cast<std::size_t>(i)] = &lane;
        }
        // Only the centre lane starts open: nothing closes the outermost
        // two once a seven-lane level has opened them.
        for (int i : {0, 1, 2, 4, 5, 6}) lanes[static_cast<std::size_t>(i)]->set_active(false);
        mouse = &input.add<MouseInputs>();
        mouse->p = player;
        // The fields count outwards from the centre, the array from left to right: leftlane3 is
        // index 0 and rightlane3 is index 6.
        mouse->leftlane3 = lanes[0];
        mouse->leftlane2 = lanes[1];
        mouse->leftlane1 = lanes[2];
        mouse->centerlane = lanes[3];
        mouse->rightlane1 = lanes[4];
        mouse->rightlane2 = lanes[5];
        mouse->rightlane3 = lanes[6];
        mouse->delaytimer = options_.cooldown;
    }

    void make_loader(const std::vector<LevelPlan>& plans) {
        auto& loader = world.create("TileManager");
        tiles = &loader.add<TileManager>();
        for (auto* level : levels) tiles->Level.push_back(level);
        tiles->currentLevel_toLoad = options_.start_level;
        // The index of the last level, not the number of levels: two plans give 1.
        tiles->playablelevelLimit = static_cast<int>(plans.size()) - 1;
        tiles->SingleBottleSwitchbutton = options_.single_switch_button;
        single_switch_button = &world.create("SwitchButton");
        tiles->BottleSwitchButton = single_switch_button;
        for (int i = 0; i < 3; ++i) {
            switch_buttons[static_cast<std::size_t>(i)] = &world.create("SwitchButton" + std::to_string(i));
            tiles->BottleSwitchButtons.push_back(switch_buttons[static_cast<std::size_t>(i)]);
        }
        warning_line = &world.create("WarningLine");
        warning_line->set_active(false);
        tiles->WarningLine = warning_line;
        tiles->MP = puzzle;
        tiles->lanemanager = mouse;
        tiles->plc = player;
        // The loader is made after these three, so they get their link to it here.
        gm->TM = tiles;
        player->TM = tiles;
        mouse->TM = tiles;
        // The scene's wiring: going on loads the next level, a retry
        // reloads this one, and a new level brings the shooter to its bottles.
        gm->LevelComplete_e.add([this] { tiles->LoadNextLevel(); });
        // The listeners run in answer to the controller's events, so a test that calls
        // OnClickRETRY sees the level reload without calling the loader itself.
        gm->RetryEvent.add([this] { tiles->LoadLevel_ByIndex(); });
        tiles->levelComplete_e.add([this] { player->take_level_bottles(); });
    }

    void make_end_lines() {
        auto& line = world.create("EndLine");
        line.set_local_position({0, end_line_y, 0});
        line.add<engine::BoxCollider2D>(engine::Vec2{4, 0.1f}, true);  // a zone: the formation is kinematic
        end_line_animator = &line.add<engine::Animator>(endline_controller());
        end_line = &line.add<Death>();

        auto& display = world.create("NearEndDisplay");
        // The display and the warning sprite get animators with separate controllers, both driven
        // by the bool "IsNearEndline".
        near_end_animator = &display.add<engine::Animator>(near_end_controller());
        auto& warning = world.create("WarningSprite");
        warning.add<engine::SpriteRenderer>(engine::Sprite(image("Warning")), 5);
        warning_animator = &warning.add<engine::Animator>(near_end_controller());
        auto& zone = world.create("NearEndZone");
        zone.set_local_position({0, near_end_y, 0});
        zone.add<engine::BoxCollider2D>(engine::Vec2{4, 0.2f}, true);
        near_end = &zone.add<PreEndline>();
        near_end->NearEndlineAnimator = near_end_animator;
        near_end->WarningSpriteAnimator = warning_animator;
    }

    void make_progress() {
        auto& money = world.create("Currencymanager");
        currencies = &money.add<Currencymanager>();
        // The skip offer's text is written through the currency manager, so it gets the label that
        // make_controller made.
        currencies->LevelSkipcoinText = skip_text;
        auto& keeper = world.create("Savemanager");
        save = &keeper.add<Savemanager>();
        gm->SM = save;
        gm->CM = currencies;
    }

    // Runs last, because it copies pointers that exist only once the loader, the shooter and the
    // save manager are made.
    void wire_puzzle() {
        puzzle->TM = tiles;
        puzzle->SM = save;
        puzzle->ComboPipe = pipe_template();
        puzzle->mismatchparticle = effect_template("MismatchEffect");
        puzzle->playerSpr = player->spr;
        auto& bomb_look = world.create("BombPicture");
        bomb_picture = &bomb_look.add<engine::SpriteRenderer>(engine::Sprite(image("Bomb")));
        // Turns off the renderer and not the object, so tests have to look at enabled().
        bomb_picture->set_enabled(false);
        puzzle->bombSpr = bomb_picture;
        puzzle->audioSource = &puzzle->game_object().add<engine::AudioSource>();
        puzzle->match_clip = make_clip("match");
        puzzle_animator = &world.create("PuzzleLook").add<engine::Animator>(puzzle_look_controller());
        puzzle->miniPuzzleAnimator = puzzle_animator;
        // Starts as "wait", so a test can tell whether the puzzle has written to it.
        puzzle_text = &world.create("PuzzleText").add<engine::UiText>("wait");
        puzzle->puzzletext = puzzle_text;
        puzzle->ComboCompleteColor = complete_tint;
        puzzle->MysteryBottleTemplate = mystery_template();
    }

    // --- Animator content. Triggers nobody consumes stay set, so tests can
    // see that they fired.
    static std::shared_ptr<engine::AnimatorController> combo_text_controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->add_state("Idle");
        // Declared with no transition that uses it, so once set it stays set for a test to find.
        c->declare_trigger("Combo_text_anim");
        c->declare_trigger("ComboCountComplete");
        return c;
    }
    static std::shared_ptr<engine::AnimatorController> hurt_controller() {
        auto hurt = std::make_shared<engine::AnimationClip>("Hurt", 0.3f);
        // At time 0 of the clip, so a hurt is counted as the animation begins and not 0.3 seconds
        // later when it ends.
        hurt->add_event(0, "hurt");
        auto c = std::make_shared<engine::AnimatorController>();
        c->add_state("Idle");
        c->add_state("Hurt", hurt);
        // This trigger is answered from Idle alone. One set during the clip has to wait until the
        // animator is back there.
        c->add_transition("Idle", "Hurt").on_trigger("Hurt");
        c->add_transition("Hurt", "Idle").at_end();
        return c;
    }
    static std::shared_ptr<engine::AnimatorController> endline_controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->add_state("Idle");
        c->declare_trigger("EndlineTrigger");
        return c;
    }
    static std::shared_ptr<engine::AnimatorController> near_end_controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->add_state("Calm");
        c->add_state("Warning");
        // A bool and not a trigger, so the display follows the formation both ways and calms down
        // again when the value goes back to false.
        c->add_transition("Calm", "Warning").when_bool("IsNearEndline", true);
        c->add_transition("Warning", "Calm").when_bool("IsNearEndline", false);
        return c;
    }
    static std::shared_ptr<engine::AnimatorController> puzzle_look_controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->add_state("Idle");
        c->declare_trigger("Match");
        c->declare_trigger("Mismatch");
        return c;
    }

    void make_border() {
        auto& border = world.create("Border");
        // The box covers y from 3.35 to 3.85, above the view's top edge at 3.2, so a bottle that
        // misses leaves the screen before it meets the border. Its width of 10 spans the lanes
        // with room to spare.
        border.set_local_position({0, 3.6f, 0});
        border.add<engine::BoxCollider2D>(engine::Vec2{10, 0.5f}, true);
        border.add<Border>();
    }

    // Declared last, yet ready for the build, since members are initialised before the
    // constructor's body runs.
    SceneOptions options_;

public:
    // Deleting the copy operations also keeps the compiler from supplying moves, so the captured
    // addresses cannot go stale that way.
    MiniGameScene(const MiniGameScene&) = delete;
    MiniGameScene& operator=(const MiniGameScene&) = delete;
};

}  // namespace game::test
