#include "scenes/game/ScoreRig.h"

#include <string>

#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "puzzle/ScoreManager.h"
#include "puzzle/ScoreRows.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"

namespace game {
namespace {

using engine::UiLayout;
namespace anchor = engine::ui_anchor;

constexpr float label_y = 58, values_y = 68;
// A row is as tall as a combo's bottle; the panel grows by one for each
// row past the first.
constexpr float row_height = 12;

// Across a row (88 pixels, its centre at 0): the picture, the count
// ("4/4"), and the score the score manager writes ("4X10") against the
// row's right end, where a long fixed score grows leftwards over the
// count's room (that row has no count). The total's label stands at the
// row's left end.
constexpr float row_width = 88;
constexpr float picture_x = -38, count_x = -17, count_width = 26, score_width = 48;
constexpr float score_x = (row_width - score_width) / 2;

// Row `index` of a score panel: its score text first (the text the score
// manager finds in it), then the picture and the count.
ScoreRows::Row make_score_row(engine::World& world, engine::GameObject& panel, int index) {
    auto& row = engine::make_ui_object(
        world, panel, "Combo" + std::to_string(index + 1),
        UiLayout::at(anchor::top, {0, row_height * static_cast<float>(index)}, {row_width, row_height}));
    auto& score =
        engine::make_text(world, row, "Score", UiLayout::centred({score_width, 10}, {score_x, 0}), "", palette::gold);
    score.align = engine::TextAlign::Right;
    auto& picture = engine::make_image(world, row, "Picture", UiLayout::centred({9, 11}, {picture_x, 0}), {});
    picture.native_size = true;
    picture.raycast_target = false;
    picture.game_object().set_active(false);
    auto& count = engine::make_text(world, row, "Count", UiLayout::centred({count_width, 10}, {count_x, 0}), "",
                                    engine::Color::white());
    count.game_object().set_active(false);
    return {&picture, &count, &score, score_x, score_width, row_width};
}

// A score panel with a row for each of its `rows` combos, one under the other.
engine::GameObject& make_score_panel(engine::World& world, engine::GameObject& parent, int number, int rows,
                                     ScoreRows& filler) {
    auto& panel = engine::make_ui_object(
        world, parent, "ScorePanel" + std::to_string(number),
        UiLayout::at(anchor::top, {0, values_y}, {row_width, row_height * static_cast<float>(rows)}));
    auto& made = filler.panels.emplace_back();
    for (int i = 0; i < rows; ++i) made.push_back(make_score_row(world, panel, i));
    panel.set_active(false);
    return panel;
}

// The level's total, under the rows: where it stands follows the rows shown.
void make_total_row(engine::World& world, engine::GameObject& parent, ScoreRows& filler) {
    auto& row =
        engine::make_ui_object(world, parent, "Total Row", UiLayout::at(anchor::top, {0, values_y}, {row_width, 10}));
    auto& label = engine::make_text(world, row, "Total Label", UiLayout::fill(), "", engine::Color::white());
    label.align = engine::TextAlign::Left;
    show_said(label, "score.total");
    auto& total = engine::make_text(world, row, "Total Score", UiLayout::centred({score_width, 10}, {score_x, 0}), "",
                                    palette::gold);
    total.align = engine::TextAlign::Right;
    filler.total_text = &total;
    row.set_active(false);
    filler.total_row = &row;
}

}  // namespace

void ScoreRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    engine::GameObject* done = parts.level_complete_panel.get();
    if (!engine::expect(done, *parts.log, "the game scene has no level_complete_panel")) return;
    auto& label_text = engine::make_text(world, *done, "Score Label", UiLayout::at(anchor::top, {0, label_y}, {88, 10}),
                                         "", engine::Color::white());
    show_said(label_text, "score.title");
    auto& label = label_text.game_object();
    label.set_active(false);
    auto& holder = world.create("ScoreManager");
    auto& scores = holder.add<ScoreManager>();
    auto& rows = holder.add<ScoreRows>();
    rows.scores = &scores;
    scores.ScorePanel1 = &make_score_panel(world, *done, 1, 1, rows);
    scores.ScorePanel2 = &make_score_panel(world, *done, 2, 2, rows);
    scores.ScorePanel3 = &make_score_panel(world, *done, 3, 3, rows);
    make_total_row(world, *done, rows);
    rows.grown_panel = done;
    if (const auto* rect = done->get<engine::UiRect>()) rows.base_height = rect->size.y;
    rows.line_height = row_height;
    rows.rows_top = values_y;
    // The label goes with a filled panel: a level with no score shows
    // neither. The rows follow the texts.
    engine::ObjectHandle shown = &label;
    engine::Ref<ScoreRows> filler = &rows;
    scores.scoreEvent.add([shown, filler] {
        if (shown) shown->set_active(true);
        if (filler) filler->fill();
    });
    parts.scores = &scores;
    parts.score_label = &label;
}

void ScoreRig::wire(GameParts& parts) const {
    ScoreManager* scores = parts.scores.get();
    if (!scores) return;
    scores->TM = parts.loader;
    if (auto* rows = scores->game_object().get<ScoreRows>()) rows->puzzle = parts.puzzle;
}

void clear_score(ScoreManager& scores, engine::GameObject* label) {
    if (label) label->set_active(false);
    for (const engine::ObjectHandle* panel : {&scores.ScorePanel1, &scores.ScorePanel2, &scores.ScorePanel3})
        if (engine::GameObject* p = panel->get()) p->set_active(false);
    if (engine::GameObject* panel = scores.ScorePanel1.get())
        if (auto* text = panel->get_in_children<engine::UiText>(true)) show_said(*text, "score.stars");
    if (auto* rows = scores.game_object().get<ScoreRows>()) rows->clear();
}

}  // namespace game
