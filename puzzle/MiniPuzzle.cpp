#include "puzzle/MiniPuzzle.h"

#include <algorithm>
#include <string>

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/AudioSource.h"
#include "platform/services/CameraShaker.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "play/Gamemanager.h"
#include "progress/Savemanager.h"
#include "puzzle/Combos.h"
#include "shooter/PlayerController.h"

namespace game {

namespace {

void set_trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    if (engine::Animator* a = animator.get()) a->set_trigger(name);
}

engine::Animator* animator_of(const engine::UiText* text) {
    return text ? text->game_object().get<engine::Animator>() : nullptr;
}

// The colour of the combo bottle a combo text stands on: the nearest
// picture above it, a sprite in the field or an image of the UI.
engine::Color* bottle_colour(const engine::UiText* text) {
    // The search starts at the text's parent, so a picture on the text's own object is passed
    // over. On an object with both kinds of picture the sprite wins. The result points into the
    // component itself, so writing through it recolours the bottle directly.
    if (!text) return nullptr;
    for (engine::GameObject* o = text->game_object().parent(); o; o = o->parent()) {
        if (auto* sprite = o->get<engine::SpriteRenderer>()) return &sprite->color;
        if (auto* image = o->get<engine::UiImage>()) return &image->color;
    }
    return nullptr;
}

// Null both for a missing child and for a child without a sprite renderer; SetPipeColor then skips
// that piece.
engine::SpriteRenderer* piece(const engine::GameObject& pipe, std::size_t index) {
    engine::GameObject* child = pipe.child(index);
    return child ? child->get<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// --- Lifecycle

void MiniPuzzle::start() {
    LoadLevelTexts_Objects();
    isActivePuzzle = false;
    if (ComboPipe) {
        // One pipe is made here and reused for every match. Its pieces and animator are looked up
        // once, then it stays inactive until ComboBottle needs it.
        engine::GameObject& pipe = world().instantiate(ComboPipe, game_object().world_position());
        PipeSample = &pipe;
        SamplePipeL = piece(pipe, 0);
        SamplePipestraight = piece(pipe, 1);
        animcPipeController = pipe.get<engine::Animator>();
        pipe.set_active(false);
    }
    isMatch = false;
    CombobottleTag.clear();
    if (mismatchparticle) {
        engine::GameObject& effect = world().instantiate(mismatchparticle, game_object().world_position());
        MismatchAnim = effect.get_in_children<engine::ParticleSystem>(true);
    }
}

void MiniPuzzle::update() {
    if (isActivePuzzle) return;
    const std::size_t n = live_cells().size();
    if (n >= 3) {
        // Both checks see the counters as they were before this triple.
        LevelComplteCHECK();
        CheckForMysteryBottle();
        Puzzle();
    } else if (n == 2) {
        Match2();
    }
}

// An evaluation cut short by the puzzle leaving play must not keep the
// shooter blocked.
void MiniPuzzle::on_disable() {
    if (isActivePuzzle) end_evaluation();
}

// --- Matching

void MiniPuzzle::Match2() {
    const auto cells = live_cells();
    // Runs every frame while two cells lie in the puzzle, so an alike pair must leave without any
    // effect. Red and red wait; red and green cost a penalty and are removed in the same frame.
    if (cells.size() < 2 || cells[0]->tag() == cells[1]->tag()) return;  // the pair waits for its third
    mismatch_penalty();
    remove_cells();
    isMatch = false;
    CombobottleTag.clear();
    if (Gamemanager* gm = Gamemanager::instance.get()) gm->ResetMiniPuzzlepositionCounter();
}

// Only judges: the cells stay, and the counter is not touched until finish_evaluation reads
// isMatch and the tag.
void MiniPuzzle::Match3() {
    const auto cells = live_cells();
    const bool alike = cells.size() >= 3 && cells[0]->tag() == cells[1]->tag() && cells[0]->tag() == cells[2]->tag() &&
                       cells[2]->tag() == cells[1]->tag();
    if (!alike) {
        mismatch_penalty();  // the cells go when the evaluation ends
        return;
    }
    isMatch = true;
    // A bomb match sets isMatch but no colour tag, so the tag is what tells a match to be counted
    // from one that only arms the shooter. The hand's picture changes only when both sprite
    // references are set.
    if (bombmode) {
        PlayerController::ShootBomb = true;
        if (engine::SpriteRenderer* hand = playerSpr.get(); hand && bombSpr) hand->sprite = bombSpr->sprite;
    } else {
        CombobottleTag = cells[1]->tag();
    }
    world().log().info("we have a match");
    set_trigger(miniPuzzleAnimator, "Match");
    if (engine::AudioSource* source = audioSource.get(); source && match_clip) source->play_one_shot(match_clip);
}

void MiniPuzzle::mismatch_penalty() {
    world().log().info("No Match");
    if (Gamemanager* gm = Gamemanager::instance.get()) gm->HeartSystem();
    if (engine::CameraShaker* shaker = world().services().shake)
        shaker->shake_once(mismatch_shake_magnitude, mismatch_shake_roughness, mismatch_shake_fade_in,
                           mismatch_shake_fade_out);
    if (engine::ParticleSystem* effect = MismatchAnim.get()) {
        effect->game_object().set_world_position(game_object().world_position());
        effect->play();
    }
    set_trigger(miniPuzzleAnimator, "Mismatch");
}

// The evaluation of the oldest three cells (any after them wait for the
// next one): blocks throwing, judges them, and after a short wait clears
// those three and counts a match.
void MiniPuzzle::Puzzle() {
    isActivePuzzle = true;
    PlayerController::canshoot = false;
    judged_.clear();
    for (engine::GameObject* cell : live_cells())
        if (judged_.size() < 3) judged_.emplace_back(cell);
    Match3();
    evaluation_timer_ = world().after(
        *this, evaluation_wait, [this] { finish_evaluation(); }, engine::TimeClock::Scaled, engine::CallKind::Routine);
}

// Only the three judged cells go: a cell that arrived during the wait is a
// right hit that begins the next sequence.
void MiniPuzzle::finish_evaluation() {
    for (const engine::ObjectHandle& judged : judged_)
        if (engine::GameObject* cell = judged.get(); cell && !cell->destroyed()) world().destroy(*cell);
    if (isMatch) ComboBottle();
    end_evaluation();
    if (engine::UiText* text = puzzletext.get()) text->text.clear();
}

void MiniPuzzle::end_evaluation() {
    judged_.clear();
    isMatch = false;
    isActivePuzzle = false;
    CombobottleTag.clear();
    PlayerController::canshoot = true;
}

// --- Counting

void MiniPuzzle::ComboBottle() {
    const int combo = combo_of(CombobottleTag);
    if (combo == 0) return;
    engine::GameObject* pipe = PipeSample.get();
    const bool has_pipe = pipe && animcPipeController;
    if (has_pipe && pipe->active_self()) {
        // Matches judged one after another: the pipe still pours the one
        // before, and this one pours (and shows its count) after it.
        pours_waiting_.push_back(CombobottleTag);
        *counter_of(combo) += 1;
        return;
    }
    pour(CombobottleTag);
    *counter_of(combo) += 1;
    if (!has_pipe) pour_without_pipe();
}

void MiniPuzzle::pour(const std::string& tag) {
    const int combo = combo_of(tag);
    const LevelDatacontainer* data = level_data();
    const engine::Color colour = !data        ? engine::Color::white()
                                 : combo == 1 ? data->comboPipecolorR
                                 : combo == 2 ? data->comboPipecolorG
                                              : data->comboPipecolorB;
    if (engine::GameObject* pipe = PipeSample.get()) pipe->set_active(true);
    SetPipeColor(colour);
    lastupdatedColorname = tag;
    set_trigger(animcPipeController, "ComboPipe");
}

void MiniPuzzle::pour_ended() {
    if (pours_waiting_.empty()) return;
    const std::string tag = pours_waiting_.front();
    pours_waiting_.erase(pours_waiting_.begin());
    pour(tag);
}

// Without a pipe to animate, nothing would ever call back: the level could
// not be finished. Do the pipe's work at once instead.
void MiniPuzzle::pour_without_pipe() {
    world().log().error("The combo puzzle has no pipe animation; the combo is counted without it");
    // The order matters: on the winning match the check zeroes the counters, so a text written
    // after it would show "0/3" instead of "3/3".
    UpdateComboText_EndOfanim();
    CheckIfLevelComplete();
    if (engine::GameObject* pipe = PipeSample.get()) pipe->set_active(false);
}

// A level load clears the puzzle: an evaluation under way is dropped with
// its cells, so nothing of the level before is counted on the new one.
void MiniPuzzle::SolvePuzzle_DestroyChild() {
    remove_cells();
    if (!isActivePuzzle) return;
    world().scheduler().cancel(evaluation_timer_);
    end_evaluation();
}

// Cancels a match waiting to be counted. A running evaluation still finishes, removes its cells
// and unblocks the shooter, since isActivePuzzle is left as it is.
void MiniPuzzle::ComboBottleReset() {
    isMatch = false;
    CombobottleTag.clear();
}

// Leaves the match counters as they are; ResetStats is the one that zeroes them, and it in turn
// does not touch LevelComplete_.
void MiniPuzzle::reset_level_flags() {
    LevelComplete_ = false;
    PreLevelFinish_ = false;
    DisplayMysteryBottle = false;
    remove_mystery_bottle();
}

// Every level load: a mystery bottle not picked up goes with the level it
// came in, so it never stands in a later level like a target.
void MiniPuzzle::ResetStats() {
    combo1multiplier = combo2multiplier = combo3multiplier = 0;
    pours_waiting_.clear();
    PreLevelFinish_ = false;
    DisplayMysteryBottle = false;
    remove_mystery_bottle();
}

void MiniPuzzle::SetPipeColor(engine::Color c) {
    if (engine::SpriteRenderer* bent = SamplePipeL.get()) bent->color = c;
    if (engine::SpriteRenderer* straight = SamplePipestraight.get()) straight->color = c;
}

// --- Display

void MiniPuzzle::LoadLevelTexts_Objects() {
    // Takes over the required counts and the text objects of the current level. Without a level
    // record the previous ones stay in use. The match counters are not reset here, so ResetStats
    // must come first if the texts are to start at "0/n".
    if (const LevelDatacontainer* data = level_data()) {
        combobottle1Count = data->_Combo1count;
        combobottle2Count = data->_Combo2count;
        combobottle3Count = data->_Combo3count;
        Combo1text = data->combo1text;
        Combo2text = data->combo2text;
        Combo3text = data->combo3text;
    }
    UpdateAllTexts();
    LevelComplete_ = false;
}

void MiniPuzzle::UpdateAllTexts() {
    updateCombotext(Combo1text.get(), combo1multiplier, combobottle1Count);
    updateCombotext(Combo2text.get(), combo2multiplier, combobottle2Count);
    updateCombotext(Combo3text.get(), combo3multiplier, combobottle3Count);
}

void MiniPuzzle::updateCombotext(engine::UiText* cmbtxt, int currentcount, int maxcount) {
    if (!cmbtxt) return;
    cmbtxt->text = std::to_string(currentcount) + "/" + std::to_string(maxcount);
    if (engine::Animator* a = animator_of(cmbtxt)) a->set_trigger("Combo_text_anim");
}

// Marks a combo as finished: the text's animator gets its closing trigger and the bottle behind it
// takes ComboCompleteColor, until ResetComboBottleColor paints it white.
void MiniPuzzle::StopUpdatingCombotext(engine::UiText* cmbtxt) {
    if (!cmbtxt) return;
    if (engine::Animator* a = animator_of(cmbtxt)) a->set_trigger("ComboCountComplete");
    if (engine::Color* colour = bottle_colour(cmbtxt)) *colour = ComboCompleteColor;
}

void MiniPuzzle::UpdateComboText_EndOfanim() {
    const int combo = combo_of(lastupdatedColorname);
    if (combo == 0) return;
    // The counter was already raised when the pour began, so this only brings the display up to
    // date. With 3 required, a count of 2 shows "2/3", a count of 3 shows "3/3" and tints the
    // bottle, and a count of 4 changes nothing on screen.
    const int c = counted(combo);
    const int r = required(combo);
    engine::UiText* text = combo_text(combo);
    if (c == r) {
        if (text) text->text = std::to_string(r) + "/" + std::to_string(r);
        StopUpdatingCombotext(text);
    } else if (c < r) {
        updateCombotext(text, c, r);
    } else {
        world().log().info("Combo" + std::to_string(combo) + " is already complete (no count increase)");
    }
}

// Works on the texts taken over by the last LoadLevelTexts_Objects, so a call after loading a new
// level reaches that level's bottles and not the earlier ones.
void MiniPuzzle::ResetComboBottleColor() {
    for (int combo = 1; combo <= 3; ++combo)
        if (engine::Color* colour = bottle_colour(combo_text(combo))) *colour = engine::Color::white();
}

// --- Completion

bool MiniPuzzle::counts_reached() const {
    // Compared colour by colour with >=, so surplus matches neither undo a finished combo nor
    // stand in for another. With 2, 1, 0 required, counts of 4, 0, 0 are not enough; 4, 1, 0 are.
    return combo1multiplier >= combobottle1Count && combo2multiplier >= combobottle2Count &&
           combo3multiplier >= combobottle3Count;
}

bool MiniPuzzle::combos_complete() const {
    // The sum must be above zero because a level that requires nothing, or whose counts are not
    // loaded yet, would otherwise read as won before any match.
    return combo1multiplier + combo2multiplier + combo3multiplier > 0 && counts_reached();
}

bool MiniPuzzle::match_still_possible() const {
    if (isActivePuzzle && isMatch && !CombobottleTag.empty()) return true;
    if (bombmode) return false;  // a bomb-mode match arms a bomb and counts nothing
    // The waiting cells are judged three at a time; two left over never are.
    const auto cells = waiting_cells();
    for (std::size_t i = 0; i + 3 <= cells.size(); i += 3)
        if (cells[i]->tag() == cells[i + 1]->tag() && cells[i]->tag() == cells[i + 2]->tag()) return true;
    return false;
}

void MiniPuzzle::LevelComplteCHECK() {
    if (counts_reached() && !LevelComplete_) {
        LevelComplete_ = true;
    } else if (combobottle1Count + combobottle2Count + combobottle3Count - 1 ==
               combo1multiplier + combo2multiplier + combo3multiplier) {
        world().log().info("Pre Level Finish");
        PreLevelFinish_ = true;
    }
}

void MiniPuzzle::CheckIfLevelComplete() {
    Gamemanager* gm = Gamemanager::instance.get();
    if (counts_reached()) {
        if (gm) gm->SetLevelComplete();
        combo1multiplier = combo2multiplier = combo3multiplier = 0;
        pours_waiting_.clear();  // the panel is up; their counts went into this win
        PreLevelFinish_ = false;
        DisplayMysteryBottle = false;
    } else if (gm && gm->nobottles && !match_still_possible()) {
        // With no targets left, only a match still waiting in the puzzle can win.
        gm->SetGameOver(Gamemanager::LossReason::NoTargets);
    }
}

void MiniPuzzle::CheckForMysteryBottle() {
    const Savemanager* save = SM.get();
    const TileManager* tiles = TM.get();
    const LevelDatacontainer* data = level_data();
    if (!save || !tiles || !data) return;
    const int counted_total = combo1multiplier + combo2multiplier + combo3multiplier;
    const int required_total = combobottle1Count + combobottle2Count + combobottle3Count;
    // Shown once, and only in the level equal to the save's Levelunlocked. With 2 + 3 + 1 = 6
    // matches required and MysteryBottleCount 2, the bottle appears when the triple after the
    // fourth counted match is evaluated.
    if (save->mysavedata.Levelunlocked != tiles->currentLevel_toLoad || !data->MysteryBottle || DisplayMysteryBottle ||
        counted_total != required_total - data->MysteryBottleCount)
        return;
    world().log().info("Display Mystery bottle");
    DisplayMysteryBottle = true;
    if (MysteryBottleTemplate) mystery_bottle_ = &world().instantiate(MysteryBottleTemplate, {0, 0, 0});
}

// --- Helpers

void MiniPuzzle::remove_cells() {
    // live_cells returns a separate list, so destroying cells cannot disturb the loop. Cells
    // destroyed here are left out of later live_cells calls even in the same frame.
    for (engine::GameObject* cell : live_cells()) world().destroy(*cell);
}

void MiniPuzzle::remove_mystery_bottle() {
    if (engine::GameObject* bottle = mystery_bottle_.get()) {
        // Made inactive first so it leaves play at once, whenever the destruction itself takes
        // effect.
        bottle->set_active(false);
        world().destroy(*bottle);
    }
    mystery_bottle_ = {};
}

std::vector<engine::GameObject*> MiniPuzzle::live_cells() const {
    std::vector<engine::GameObject*> out;
    // A destroyed cell can still be listed among the children, and counting it would make update
    // see a pair or triple that is already gone.
    for (engine::GameObject* cell : game_object().children())
        if (!cell->destroyed()) out.push_back(cell);
    return out;
}

std::vector<engine::GameObject*> MiniPuzzle::waiting_cells() const {
    auto cells = live_cells();
    if (!isActivePuzzle) return cells;
    std::erase_if(cells, [this](const engine::GameObject* cell) {
        return std::any_of(judged_.begin(), judged_.end(), [cell](const auto& h) { return h.get() == cell; });
    });
    return cells;
}

LevelDatacontainer* MiniPuzzle::level_data() const {
    const TileManager* tiles = TM.get();
    return tiles ? tiles->current_level_data() : nullptr;
}

engine::UiText* MiniPuzzle::combo_text(int combo) const {
    switch (combo) {
        case 1:
            return Combo1text.get();
        case 2:
            return Combo2text.get();
        case 3:
            return Combo3text.get();
        default:
            return nullptr;
    }
}

int* MiniPuzzle::counter_of(int combo) {
    // Everything other than 1 and 2 gives the third counter, so callers must rule out 0 first, as
    // ComboBottle does.
    return combo == 1 ? &combo1multiplier : combo == 2 ? &combo2multiplier : &combo3multiplier;
}

int MiniPuzzle::counted(int combo) const {
    switch (combo) {
        case 1:
            return combo1multiplier;
        case 2:
            return combo2multiplier;
        case 3:
            return combo3multiplier;
        default:
            return 0;
    }
}

int MiniPuzzle::required(int combo) const {
    switch (combo) {
        case 1:
            return combobottle1Count;
        case 2:
            return combobottle2Count;
        case 3:
            return combobottle3Count;
        default:
            return 0;
    }
}

engine::ParticleSystem* MiniPuzzle::mismatch_effect() const {
    return MismatchAnim.get();
}

}  // namespace game
