#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class MiniPuzzle;
class ScoreManager;

// The rows of the level-complete panel's score, beside the texts the score
// manager writes: each combo the panel shows gets the picture the
// formation display gave it and its count, matches made over matches asked
// ("4/4"), and a last row gives the level's total. The panel grows by a
// row for each line it shows. Filled when the score manager has shown its
// panel; a level load clears it.
class ScoreRows : public engine::Behaviour {
public:
    engine::Ref<ScoreManager> scores;
    engine::Ref<MiniPuzzle> puzzle;  // the matches counted this level

    // One row of a score panel: its picture, its count and the score text
    // the score manager writes, which stands in its column (against the
    // row's right end) beside a picture and centred across the row without
    // one (star mode's "Stars").
    struct Row {
        engine::Ref<engine::UiImage> picture;
        engine::Ref<engine::UiText> count;
        engine::Ref<engine::UiText> score;
        float score_column_x = 0, score_column_width = 0, row_width = 0;
    };
    // The rows of score panels 1, 2 and 3, in the panels' order.
    std::vector<std::vector<Row>> panels;
    engine::ObjectHandle total_row;  // goes under the last row shown
    engine::Ref<engine::UiText> total_text;
    // The panel that grows, its height with one line under the score
    // label, and the height each further line adds.
    engine::ObjectHandle grown_panel;
    float base_height = 0, line_height = 0;
    float rows_top = 0;  // where the first row stands in the panel

    void fill();
    void clear();

private:
    void show_lines(int lines);
    static void place_score(Row& row, bool in_column);
};

}  // namespace game
