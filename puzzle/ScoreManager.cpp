/*
 * Turns the current level's record into the texts of one of three score panels and works out what
 * the level is worth. ScoreEvaluation picks the panel by the record's formation, hides the other
 * two, writes the texts and ends in show, which raises scoreEvent. The texts, shown_combos and
 * total_score rely on the same one_combo and combo_pair, so they agree on which combos a level
 * has. The record is fetched again through TM on each query, so a change of level needs no refresh
 * here.
 */
#include "puzzle/ScoreManager.h"

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/ui/UiText.h"

namespace game {
namespace {

constexpr const char* fake_score_line = "Fake combo score logic..wip";

std::int32_t required(const LevelDatacontainer& data, int combo) {
    const std::int32_t counts[] = {data._Combo1count, data._Combo2count, data._Combo3count};
    return counts[combo - 1];
}

std::int32_t worth(const LevelDatacontainer& data, int combo) {
    const std::int32_t scores[] = {data._Combo1Score, data._Combo2Score, data._Combo3Score};
    return scores[combo - 1];
}

void hide(const engine::ObjectHandle& a, const engine::ObjectHandle& b) {
    set_active(a, false);
    set_active(b, false);
}

}  // namespace

ScoreManager* ScoreManager::instance(const engine::World& world) {
    for (ScoreManager* m : world.find_all<ScoreManager>(true))
        if (m->is_instance_) return m;
    return nullptr;
}

void ScoreManager::start() {
    // The flag is set after this check, so the first manager to start finds no holder and claims
    // the place. A later one finds that holder and returns with its own flag still false, so
    // instance never hands it out.
    if (ScoreManager* first = instance(world()); first && first != this) {
        world().destroy(*this);  // one score manager fills the panels
        return;
    }
    is_instance_ = true;
}

const LevelDatacontainer* ScoreManager::record() const {
    const TileManager* tiles = TM.get();
    return tiles ? tiles->current_level_data() : nullptr;
}

std::string ScoreManager::combo_text(const LevelDatacontainer& data, int combo) {
    return std::to_string(required(data, combo)) + "X" + std::to_string(worth(data, combo));
}

// For every formation: hide the two other panels, write the texts, show
// the panel, raise the event.
void ScoreManager::ScoreEvaluation() {
    const LevelDatacontainer* data = record();
    if (!data) return;
    engine::Log& log = world().log();
    switch (data->formation) {
        case FormationType::Combo1Formation:
            hide(ScorePanel2, ScorePanel3);
            log.info(std::to_string(data->_Combo1Score));
            // The text is empty when the record asks for several combos; writing it anyway clears
            // what an earlier level left there.
            write(ScorePanel1, -1, Calculate_combo_formation1());
            show(ScorePanel1);
            break;
        case FormationType::Combo1_Combo2formation:
            hide(ScorePanel1, ScorePanel3);
            log.info(combo_text(*data, 1));
            // Children count from 0 but the pair's texts from 1, so child 0 takes text 1.
            write(ScorePanel2, 0, Calculate_combo_formation2(1));
            log.info(combo_text(*data, 2));
            write(ScorePanel2, 1, Calculate_combo_formation2(2));
            show(ScorePanel2);
            break;
        case FormationType::Combo1_2_3_formation:
            hide(ScorePanel1, ScorePanel2);
            log.info(combo_text(*data, 1));
            // The counts are not looked at here: a combo the level asks none of still gets a text
            // such as 0X10.
            for (int c = 1; c <= 3; ++c) write(ScorePanel3, c - 1, combo_text(*data, c));
            show(ScorePanel3);
            log.info(combo_text(*data, 2));
            log.info(combo_text(*data, 3));
            break;
        case FormationType::FakeFormation:
            hide(ScorePanel2, ScorePanel3);
            log.info(fake_score_line);
            write(ScorePanel1, -1, std::to_string(data->FakeComboScore));
            show(ScorePanel1);
            break;
        case FormationType::StarMode:
            hide(ScorePanel2, ScorePanel3);
            log.info(fake_score_line);
            show(ScorePanel1);
            break;
        default:
            break;  // a formation the game does not know: no panel, no event
    }
}

void ScoreManager::show(const engine::ObjectHandle& panel) {
    set_active(panel, true);
    // Raised last, so that a listener finds the panel active and its texts already written.
    scoreEvent.invoke();
}

// Counts of 0, 4, 0 for combos 1 to 3 give {2}. Counts of 3, 2, 0 give an empty list, since combo
// 1 is asked for besides combo 2.
std::vector<int> ScoreManager::one_combo(const LevelDatacontainer& data) {
    const bool needs2 = data._Combo2count != 0, needs3 = data._Combo3count != 0;
    if (!needs2 && !needs3) return {1};  // combo 1, also when it asks for none
    if (data._Combo1count != 0 || (needs2 && needs3)) return {};
    return {needs2 ? 2 : 3};
}

// Leaves out the first combo with a zero count, looking from combo 3 down: counts of 4, 0, 6 get
// past combo 3, stop at combo 2 and give {1, 3}.
std::vector<int> ScoreManager::combo_pair(const LevelDatacontainer& data) {
    if (data._Combo3count == 0) return {1, 2};
    if (data._Combo2count == 0) return {1, 3};
    if (data._Combo1count == 0) return {2, 3};
    return {};  // all three asked for: no pair to show
}

std::vector<int> ScoreManager::shown_combos() const {
    const LevelDatacontainer* data = record();
    if (!data) return {};
    switch (data->formation) {
        case FormationType::Combo1Formation:
            return one_combo(*data);
        case FormationType::Combo1_Combo2formation:
            return combo_pair(*data);
        case FormationType::Combo1_2_3_formation:
            return {1, 2, 3};
        default:
            return {};
    }
}

std::optional<std::int64_t> ScoreManager::total_score() const {
    const LevelDatacontainer* data = record();
    if (!data) return std::nullopt;
    switch (data->formation) {
        case FormationType::Combo1Formation:
        case FormationType::Combo1_Combo2formation:
        case FormationType::Combo1_2_3_formation: {
            const std::vector<int> combos = shown_combos();
            if (combos.empty()) return std::nullopt;  // the panel's text is empty too
            std::int64_t total = 0;
            // Widened before the multiplication, so a product beyond 32 bits does not overflow. In
            // a two-combo formation, counts of 4, 0, 6 worth 10, 20, 30 add up to 40 + 180 = 220.
            for (int combo : combos) total += static_cast<std::int64_t>(required(*data, combo)) * worth(*data, combo);
            return total;
        }
        case FormationType::FakeFormation:
            return data->FakeComboScore;
        default:
            return std::nullopt;
    }
}

std::string ScoreManager::Calculate_combo_formation1() const {
    const LevelDatacontainer* data = record();
    if (!data || data->formation != FormationType::Combo1Formation) return "";
    const std::vector<int> combo = one_combo(*data);
    return combo.empty() ? "" : combo_text(*data, combo.front());
}

std::string ScoreManager::Calculate_combo_formation2(int index) const {
    const LevelDatacontainer* data = record();
    if (!data || data->formation != FormationType::Combo1_Combo2formation) return "";
    const std::vector<int> pair = combo_pair(*data);
    // The index is a place in the pair, not a combo number: with the pair {1, 3}, index 2 gives
    // the text of combo 3.
    if (pair.empty() || (index != 1 && index != 2)) return "";
    return combo_text(*data, pair[static_cast<std::size_t>(index - 1)]);
}

// A text on child `child` of the panel, or anywhere inside it for -1.
void ScoreManager::write(const engine::ObjectHandle& panel, int child, const std::string& text) {
    engine::GameObject* object = panel.get();
    if (object && child >= 0) object = object->child(static_cast<std::size_t>(child));
    // A null panel or child ends the call quietly, with nothing written.
    if (!object) return;
    if (engine::UiText* ui = object->get_in_children<engine::UiText>(true)) ui->text = text;
}

}  // namespace game
