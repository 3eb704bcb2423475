#include "play/Gamemanager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/services/AudioSource.h"
#include "platform/services/Vibration.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Balls.h"
#include "play/PlayGate.h"
#include "progress/Currencymanager.h"
#include "progress/Savemanager.h"
#include "puzzle/Combos.h"
#include "puzzle/LostCause.h"
#include "puzzle/MiniPuzzle.h"

namespace game {

engine::Ref<Gamemanager> Gamemanager::instance;

void Gamemanager::reset_statics() {
    instance = {};
}

namespace {

void set_trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (engine::Animator* a = animator.get()) a->set_trigger(name);
}

// A working copy of an effect template, out of the way until it is played.
engine::Ref<engine::ParticleSystem> make_effect_copy(engine::World& world, const engine::Template& effect) {
    if (!effect) return {};
    engine::GameObject& copy = world.instantiate(effect, {0, 0, 0});
    return copy.get_in_children<engine::ParticleSystem>(true);
}

void set_shown(const engine::Ref<engine::UiImage>& image, bool shown) {
    if (engine::UiImage* i = image.get()) i->game_object().set_active(shown);
}

}  // namespace

// --- Lifecycle

void Gamemanager::awake() {
    Heartmanager();
}

void Gamemanager::start() {
    sfxaudioplayer = game_object().get<engine::AudioSource>();
    LevelComplete = false;
    GameOver = false;
    play_state_changed();
    if (!instance) {
        instance = this;
        // Targets already in play counted themselves with no controller to
        // count with: once, when this one takes charge, they are counted in.
        for (Balls* target : world().find_all<Balls>()) target->count_in(this);
    } else if (instance.get() != this) {
        // A second controller leaves the first in charge and goes.
        removing_ = true;
        world().destroy(*this);
        return;
    }
    MakeAnimtTemp = make_effect_copy(world(), Makeanim);
    BreakAnimtTemp = make_effect_copy(world(), breakanim);
    if (puzzlecellimg) {
        engine::GameObject& sample = world().instantiate(puzzlecellimg, {0, 0, 0});
        samplebottle = sample.get<engine::SpriteRenderer>();
        sample.set_active(false);
    }
    ResetSkipLevel();
    HasMysterybottle = false;
}

void Gamemanager::update() {
    if (removing_) return;
    if (world().input().back_pressed()) world().quit();
    apply_no_target_bottles_rule();
    apply_out_of_reach_rule();
    if (movetowards) {
        if (engine::SpriteRenderer* sample = samplebottle.get())
            Movingbottles(*sample);
        else
            movetowards = false;  // nothing to fly
    }
}

// The check matters when a surplus controller is destroyed: clearing instance without it would
// unhook the one in charge.
void Gamemanager::on_destroy() {
    if (instance.get() == this) instance = {};
}

// --- Level state

void Gamemanager::apply_no_target_bottles_rule() {
    if (active_targets_ > 0 || LevelComplete || nobottles || GameOver) return;
    world().log().info("GameOver");
    nobottles = true;
    // Cells that will still bring a counted match leave the verdict to the
    // puzzle's completion check after it. Any others (a pair no third can
    // join, a mismatch, a lone cell) can win nothing any more.
    if (const MiniPuzzle* puzzle = mn.get(); puzzle && puzzle->match_still_possible()) return;
    SetGameOver(LossReason::NoTargets);  // refused when the puzzle has the level won
}

// A combo that the targets still standing (with the cells already in the
// puzzle) cannot complete any more ends the level at once, instead of
// leaving the player to throw the rest in vain.
void Gamemanager::apply_out_of_reach_rule() {
    if (LevelComplete || GameOver || nobottles) return;
    const MiniPuzzle* puzzle = mn.get();
    const LevelDatacontainer* data = TM ? TM->current_level_data() : nullptr;
    if (!puzzle || !data || puzzle->bombmode || puzzle->combos_complete()) return;
    std::array<ComboLeft, 3> left{};
    for (int combo = 1; combo <= 3; ++combo)
        left[static_cast<std::size_t>(combo - 1)].matches_needed =
            std::max(0, puzzle->required(combo) - puzzle->counted(combo));
    int wildcards = 0;
    if (engine::GameObject* targets = data->game_object().child(0))
        for (const engine::GameObject* target : targets->children()) {
            if (!target->active_in_hierarchy()) continue;
            if (const int combo = combo_of(target->tag()))
                ++left[static_cast<std::size_t>(combo - 1)].targets;
            else if (target->compare_tag("wildcard"))
                ++wildcards;
        }
    for (const engine::GameObject* cell : puzzle->live_cells())
        if (const int combo = combo_of(cell->tag())) ++left[static_cast<std::size_t>(combo - 1)].cells;
    const int combo = combo_out_of_reach(left, wildcards);
    // What the game over below would refuse is no lost cause.
    if (combo == 0 || lost_cause_noted_ != 0 || puzzle_complete()) return;
    lost_cause_noted_ = combo;
    if (!ends_lost_causes) return;
    world().log().info(out_of_reach_text(combo));
    SetGameOver(LossReason::ComboOutOfReach);
    if (GameOver && loss_reason_ == LossReason::ComboOutOfReach) out_of_reach_combo_ = combo;
}

void Gamemanager::SetLevelComplete() {
    if (GameOver) return;
    LevelComplete = true;
    set_active(LevelCompletePanel, true);
    NoOfRetry = 0;
    LevelComplete_panel_event.invoke();
    play_state_changed();
    if (Savemanager* save = SM.get()) save->AddStar(TM ? TM->currentLevel_toLoad : 0, completion_stars());
    set_trigger(imganim, Scene_inpara);
    if (auto* analytics = world().services().analytics) analytics->level_complete(level_number());
}

void Gamemanager::UnsetLevelComplete() {
    if (LevelComplete && !isRetrying) {
        LevelComplete_e.invoke();
        world().log().info("Loading next LEVEL");
    }
    set_active(LevelCompletePanel, false);
    LevelComplete = false;
    set_trigger(imganim, Scene_outpara);
    play_state_changed();
    HasMysterybottle = false;
}

void Gamemanager::SetGameOver(LossReason why) {
    // A won level stays won, whatever arrives while its last pipe pours.
    if (LevelComplete || puzzle_complete()) return;
    // A lost level is lost once: one game-over event, one panel, and the
    // first rule that lost it kept for the panel.
    if (GameOver) return;
    loss_reason_ = why;
    GameOver = true;
    HasMysterybottle = false;
    play_state_changed();
    if (auto* analytics = world().services().analytics) analytics->game_over(level_number());
    DelayedAnimation();
}

void Gamemanager::DelayedAnimation() {
    world().after(
        *this, 0.4,
        [this] {
            set_active(GameOverPanel, true);
            set_trigger(imganim, Scene_inpara);
            play_effect(lose_clip);
        },
        engine::TimeClock::Scaled, engine::CallKind::Routine);
}

void Gamemanager::UnsetGameOver() {
    GameOver = false;
    loss_reason_ = LossReason::None;
    out_of_reach_combo_ = 0;
    lost_cause_noted_ = 0;
    set_active(GameOverPanel, false);
    HasMysterybottle = false;
    play_state_changed();
}

void Gamemanager::OnClickRestart() {
    world().load_scene(0);
}

// isRetrying is raised before the event so that listeners, and UnsetLevelComplete if they call it,
// already see a retry. It stays up until SetisRetrying(false).
void Gamemanager::OnClickRETRY() {
    isRetrying = true;
    RetryEvent.invoke();
}

// Starts the transition first and retries t seconds of scaled time later, leaving the animation
// time to cover the change.
void Gamemanager::OnClickRETRYButton_ui(float t) {
    set_trigger(imganim, "SceneTin_out");
    world().after(
        *this, t, [this] { OnClickRETRY(); }, engine::TimeClock::Scaled, engine::CallKind::Delayed);
}

void Gamemanager::SetisRetrying(bool isretrying) {
    isRetrying = isretrying;
}

// An end panel is not paused: its wait and its buttons keep running; nor is
// a scene change once asked for (the gate says so), which must come.
bool Gamemanager::pause_refused() const {
    const PlayGate* g = gate.get();
    return level_ended() || (g && g->pause_refused());
}

void Gamemanager::OnClickPause() {
    if (pause_refused()) return;
    world().time().set_time_scale(0);
    PauseEvent.invoke();
}

void Gamemanager::OnClickUNPause() {
    // Goes back to a scale of 1, not to whatever scale was set before the pause.
    world().time().set_time_scale(1);
    UNPauseEvent.invoke();
}

// The play gate alone calls this, from everything that blocks play.
void Gamemanager::InputSet_unset(bool flag) {
    input = flag;
}

// The end of a level is one of the blockers the gate reads.
void Gamemanager::play_state_changed() {
    if (PlayGate* g = gate.get()) g->refresh();
}

void Gamemanager::ResetGamestate() {
    LevelComplete = false;
    GameOver = false;
    loss_reason_ = LossReason::None;
    out_of_reach_combo_ = 0;
    lost_cause_noted_ = 0;
    if (MiniPuzzle* puzzle = mn.get()) puzzle->reset_level_flags();
    play_state_changed();
}

// UNSetStars shrinks the star group away; showing the stars brings it back.
// The icons shown are the rating recorded and paid for, whatever icons an
// earlier level left on.
void Gamemanager::SetStars() {
    if (engine::GameObject* stars = StarTransform.get()) {
        if (engine::GameObject* group = stars->parent()) group->set_local_scale({1, 1});
        const int shown = completion_stars();
        // Sets all icons both ways: a rating of 2 turns children 0 and 1 on and child 2 off.
        for (std::size_t i = 0; i < stars->child_count(); ++i) stars->child(i)->set_active(static_cast<int>(i) < shown);
    }
    if (engine::UiText* text = CompletedLevelText.get()) text->text = std::to_string(level_number());
}

// HeartCounter must be refilled before Heartmanager runs, since a level that allows no hearts
// lowers it to 0 there.
void Gamemanager::reset_for_level() {
    HeartCounter = 2;
    Heartmanager();
    nobottles = false;
    UNSetStars();
}

void Gamemanager::UNSetStars() {
    engine::GameObject* stars = StarTransform.get();
    // Without the star object there is no group to reach either, so nothing is hidden.
    if (!stars) return;
    for (engine::GameObject* star : stars->children()) star->set_active(false);
    if (engine::GameObject* group = stars->parent()) group->set_local_scale({0, 0});
}

// --- Hearts and the skip offer

void Gamemanager::Heartmanager() {
    // With no tile manager or level data yet, icons and counter stay as they are; reset_for_level
    // calls this again once data is loaded.
    const LevelDatacontainer* data = TM ? TM->current_level_data() : nullptr;
    if (!data) return;
    switch (data->heart) {
        case Hearts::cant_use_hearts:
            world().log().info("Cants USe hearts");
            for (const auto& icon : hearts) set_shown(icon, false);
            noHeathSystem = false;
            set_shown(Cross1, true);
            set_shown(Cross2, true);
            // With 0 hearts the first mismatch already takes the losing branch of HeartSystem.
            HeartCounter = 0;
            break;
        case Hearts::two_hearts:
            world().log().info("2 hearts");
            for (const auto& icon : hearts) {
                engine::UiImage* image = icon.get();
                if (!image) continue;
                image->game_object().set_active(true);
                image->set_enabled(true);
                // Brings back icons whose animator was left in the "Hurt" state by an earlier
                // attempt. The counter itself is refilled by reset_for_level, not here.
                if (auto* animator = image->game_object().get<engine::Animator>()) animator->reset();
            }
            noHeathSystem = false;
            set_shown(Cross1, false);
            set_shown(Cross2, false);
            break;
        case Hearts::No_hearts:
            world().log().info("No hearts");
            for (const auto& icon : hearts) set_shown(icon, false);
            // Makes HeartSystem return at once, so mismatches cost nothing and HeartCounter keeps
            // its value for the rating.
            noHeathSystem = true;
            set_shown(Cross1, false);
            set_shown(Cross2, false);
            break;
        default:
            break;  // a level without a heart mode keeps what the last one set
    }
}

void Gamemanager::HeartSystem() {
    if (GameOver) return;
    if (noHeathSystem) {
        play_effect(mismatctaudioclip);  // free, but still heard
        return;
    }
    if (HeartCounter < 1) {
        SetGameOver(LossReason::OutOfHearts);
    } else {
        const auto index = static_cast<std::size_t>(HeartCounter - 1);
        if (index < hearts.size())
            if (engine::UiImage* icon = hearts[index].get())
                if (auto* animator = icon->game_object().get<engine::Animator>()) animator->set_trigger("Hurt");
        play_effect(mismatctaudioclip);
        if (auto* vibration = world().services().vibration) vibration->vibrate();
    }
    HeartCounter -= 1;
}

// Counts failed attempts and offers the skip once there are enough. With a requirement of 3, the
// first three calls raise NoOfRetry to 3 with the offer hidden, and the fourth shows it.
void Gamemanager::CheckToDisplayLevelSkip() {
    const int completed = SM ? SM->mysavedata.Levelunlocked : 0;
    const int current = TM ? TM->currentLevel_toLoad : 0;
    // Level indices start at 0: with Levelunlocked at 5, indices 0 to 4 return here, without
    // counting the attempt or changing the offer.
    if (completed - 1 >= current) return;  // this level was won before
    if (NoOfRetry >= RetriesRequiredforLevelSkip) {
        world().log().info("Display Level Skip option");
        if (Currencymanager* currencies = CM.get()) currencies->CheckCoinsForSkipLevel();
        set_active(SkiplevelUI, true);
    } else {
        set_active(SkiplevelUI, false);
        world().log().info(std::to_string(NoOfRetry));
        NoOfRetry += 1;
    }
}

void Gamemanager::ResetSkipLevel() {
    NoOfRetry = 0;
    set_active(SkiplevelUI, false);
}

// --- Flight and cells

void Gamemanager::bottleSpawner(engine::GameObject& t, const engine::SpriteRenderer& spr) {
    engine::SpriteRenderer* sample = samplebottle.get();
    if (!sample) return;
    engine::GameObject& bottle = sample->game_object();
    bottle.set_world_position(t.world_position());
    sample->sprite = spr.sprite;
    bottle.set_tag(spr.game_object().tag());
    sample->sorting_order = -1;
    bottle.set_active(true);
    endpos_bottle = slot_position(next_slot());  // the slot its cell fills
    currentLerpTIME = 0;
}

void Gamemanager::Puzzlepanel() {
    counter = next_slot();
    engine::GameObject* panel = puzzlePanel.get();
    if (panel && puzzlecellimg) {
        engine::GameObject& cell = world().instantiate(puzzlecellimg, positionsetter(), panel);
        if (const engine::SpriteRenderer* sample = samplebottle.get()) {
            if (auto* look = cell.get<engine::SpriteRenderer>()) {
                look->sprite = sample->sprite;
                look->color = sample->color;
            }
            cell.set_tag(sample->game_object().tag());
        }
        cell.set_active(false);
    }
    counter += 1;
}

engine::Vec3 Gamemanager::positionsetter() const {
    return slot_position(counter);
}

// After the third slot the cells begin again at the first.
std::int32_t Gamemanager::next_slot() const {
    return counter >= 3 ? 0 : counter;
}

engine::Vec3 Gamemanager::slot_position(std::int32_t slot) const {
    const engine::GameObject* panel = puzzlePanel.get();
    const engine::Vec3 origin = panel ? panel->world_position() : engine::Vec3{};
    return {origin.x, origin.y + static_cast<float>(slot), 0};
}

void Gamemanager::Movingbottles(engine::SpriteRenderer& gb) {
    currentLerpTIME += static_cast<float>(world().time().delta());
    if (currentLerpTIME >= learpTIME) currentLerpTIME = learpTIME;
    const float fraction = learpTIME > 0 ? currentLerpTIME / learpTIME : 1.0f;
    engine::GameObject& bottle = gb.game_object();
    bottle.set_world_position(engine::lerp(bottle.world_position(), endpos_bottle, fraction));
    // The flight ends on its slot, from whichever lane it came: when the
    // bottle is within an art pixel of it, at the latest when the fraction
    // reaches 1.
    const engine::Vec3 left = endpos_bottle - bottle.world_position();
    if (std::hypot(left.x, left.y) <= arrival_distance) {
        movetowards = false;
        if (engine::SpriteRenderer* sample = samplebottle.get()) sample->game_object().set_active(false);
        if (engine::GameObject* cells = puzzle_object())
            for (engine::GameObject* cell : cells->children()) cell->set_active(true);
    }
}

// --- Feedback

void Gamemanager::MakeorBreak(bool ismatch, engine::Vec3 pos) {
    engine::ParticleSystem* effect = ismatch ? MakeAnimtTemp.get() : BreakAnimtTemp.get();
    if (effect) effect->game_object().set_world_position(pos);
    play_effect(ismatch ? matctaudioclip : break_clip);
    if (!ismatch)
        if (auto* vibration = world().services().vibration) vibration->vibrate();
    if (effect) effect->play();
}

// --- Helpers

void Gamemanager::play_effect(const engine::AudioClipHandle& clip) {
    if (engine::AudioSource* source = sfxaudioplayer.get(); source && clip) source->play_one_shot(clip);
}

engine::SpriteRenderer* Gamemanager::sample_bottle() const {
    return samplebottle.get();
}

engine::AudioSource* Gamemanager::audio_source() const {
    return sfxaudioplayer.get();
}

engine::GameObject* Gamemanager::puzzle_object() const {
    // The live puzzle's object comes first; puzzlePanel stands in when no puzzle is linked.
    if (MiniPuzzle* puzzle = mn.get()) return &puzzle->game_object();
    return puzzlePanel.get();
}

// Can be true before LevelComplete is set, while the last combo is still pouring. SetGameOver
// relies on that to refuse a loss in the meantime.
bool Gamemanager::puzzle_complete() const {
    const MiniPuzzle* puzzle = mn.get();
    return puzzle && (puzzle->LevelComplete_ || puzzle->combos_complete());
}

// A completed level earns at least one star, even after a mismatch that came
// while its last combo was still pouring.
int Gamemanager::completion_stars() const {
    const LevelDatacontainer* data = TM ? TM->current_level_data() : nullptr;
    // Such a level starts with HeartCounter at 0, which would rate it at one star, so it is given
    // full marks before the counter is used.
    if (data && data->heart == Hearts::cant_use_hearts) return 3;
    // Counters 2, 1 and 0 earn 3, 2 and 1 stars; -1 would give 0 and is raised to 1.
    return std::clamp(HeartCounter + 1, 1, 3);
}

// Turns the index, which starts at 0, into a number starting at 1; 0 means there is no tile
// manager.
int Gamemanager::level_number() const {
    const TileManager* tiles = TM.get();
    return tiles ? tiles->currentLevel_toLoad + 1 : 0;
}

}  // namespace game
