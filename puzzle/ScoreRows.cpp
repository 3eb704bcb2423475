/*
 * Lays out pictures, match counts and a total beside the score texts, and sizes the surrounding
 * panel to fit. fill takes the record, the combos and the total from the score manager and the
 * matches made from the puzzle; the number of combos selects which panel's rows are used. It
 * starts with clear, so any early return leaves the rows hidden and the panel at one line.
 */
#include "puzzle/ScoreRows.h"

#include <string>

#include "levels/LevelDatacontainer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "puzzle/FormationUIManager.h"
#include "puzzle/MiniPuzzle.h"
#include "puzzle/ScoreManager.h"

namespace game {
namespace {

void show(const engine::Ref<engine::UiImage>& image, bool shown) {
    if (engine::UiImage* i = image.get()) i->game_object().set_active(shown);
}

void show(const engine::Ref<engine::UiText>& text, bool shown) {
    if (engine::UiText* t = text.get()) t->game_object().set_active(shown);
}

// The picture the record's object carries on its sprite renderer.
bool take_picture(engine::UiImage& image, const engine::ObjectHandle& source) {
    const engine::GameObject* object = source.get();
    const engine::SpriteRenderer* renderer = object ? object->get<engine::SpriteRenderer>() : nullptr;
    // The image keeps its old sprite in this case; the caller hides it on false, so a stale
    // picture does not show.
    if (!renderer) return false;
    image.sprite = renderer->sprite;
    return true;
}

}  // namespace

void ScoreRows::clear() {
    for (auto& rows : panels)
        for (Row& row : rows) {
            show(row.picture, false);
            show(row.count, false);
            place_score(row, false);
        }
    set_active(total_row, false);
    show_lines(1);
}

void ScoreRows::fill() {
    clear();
    const ScoreManager* manager = scores.get();
    const LevelDatacontainer* data = manager ? manager->record() : nullptr;
    if (!data) return;
    const std::vector<int> combos = manager->shown_combos();
    const bool fixed_score = data->formation == FormationType::FakeFormation;
    // The fixed score stands in panel 1 with its own picture and no count.
    const std::size_t shown = fixed_score ? 1 : combos.size();
    // The number of rows doubles as the panel's index, two combos using panels[1], so zero and
    // anything beyond the configured panels must stop here.
    if (shown == 0 || shown > panels.size()) return;
    std::vector<Row>& rows = panels[shown - 1];
    for (std::size_t i = 0; i < rows.size() && i < shown; ++i) {
        if (engine::UiImage* picture = rows[i].picture.get())
            show(rows[i].picture, take_picture(*picture, combo_picture(*data, i)));
        place_score(rows[i], true);
        // Must come before combos is read below: the fake formation shows one row while its list
        // of combos is empty.
        if (fixed_score) continue;
        if (engine::UiText* count = rows[i].count.get()) {
            const MiniPuzzle* made = puzzle.get();
            // Indexed by combo, not by row. For the pair {1, 3} the second row reads asked[2], so
            // 2 matches made of 6 give "2/6".
            const std::int32_t asked[] = {data->_Combo1count, data->_Combo2count, data->_Combo3count};
            count->text =
                std::to_string(made ? made->counted(combos[i]) : 0) + "/" + std::to_string(asked[combos[i] - 1]);
            show(rows[i].count, true);
        }
    }
    const std::optional<std::int64_t> total = manager->total_score();
    if (!total) return;
    if (engine::UiText* text = total_text.get()) text->text = std::to_string(*total);
    if (engine::GameObject* row = total_row.get()) {
        // The total takes the slot after the last row: with rows_top 40, line_height 20 and two
        // combos its offset is 80.
        if (auto* rect = row->get<engine::UiRect>())
            rect->offset.y = rows_top + line_height * static_cast<float>(shown);
        row->set_active(true);
    }
    show_lines(static_cast<int>(shown) + 1);
}

void ScoreRows::place_score(Row& row, bool in_column) {
    engine::UiText* score = row.score.get();
    engine::UiRect* rect = score ? score->game_object().get<engine::UiRect>() : nullptr;
    if (!rect) return;
    rect->offset.x = in_column ? row.score_column_x : 0;
    rect->size.x = in_column ? row.score_column_width : row.row_width;
    score->align = in_column ? engine::TextAlign::Right : engine::TextAlign::Centre;
}

void ScoreRows::show_lines(int lines) {
    engine::GameObject* panel = grown_panel.get();
    engine::UiRect* rect = panel ? panel->get<engine::UiRect>() : nullptr;
    // base_height already includes the first line, so two combos and a total, three lines, add two
    // line heights.
    if (rect) rect->size.y = base_height + line_height * static_cast<float>(lines - 1);
}

}  // namespace game
