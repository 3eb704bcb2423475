#include "scenes/game/ScoreRig.h"

#include <string>

#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "puzzle/ScoreManager.h"
#include "scenes/Palette.h"
#include "scenes/SceneCommon.h"

namespace game {
namespace {

using engine::UiLayout;
namespace anchor = engine::ui_anchor;

constexpr float label_y = 58, values_y = 68;

// A score panel with one text for each of its `texts` combos, side by side.
engine::GameObject& make_score_panel(engine::World& world, engine::GameObject& parent, int number, int texts) {
    auto& panel = engine::make_ui_object(world, parent, "ScorePanel" + std::to_string(number),
                                         UiLayout::at(anchor::top, {0, values_y}, {88, 10}));
    const float width = 88.0f / static_cast<float>(texts);
    for (int i = 0; i < texts; ++i) {
        const float x = width * (static_cast<float>(i) + 0.5f) - 44;
        engine::make_text(world, panel, "Combo" + std::to_string(i + 1),
                          UiLayout::at(anchor::centre, {x, 0}, {width, 10}), "", palette::gold);
    }
    panel.set_active(false);
    return panel;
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
    auto& scores = world.create("ScoreManager").add<ScoreManager>();
    scores.ScorePanel1 = &make_score_panel(world, *done, 1, 1);
    scores.ScorePanel2 = &make_score_panel(world, *done, 2, 2);
    scores.ScorePanel3 = &make_score_panel(world, *done, 3, 3);
    // The label goes with a filled panel: a level with no score shows neither.
    engine::ObjectHandle shown = &label;
    scores.scoreEvent.add([shown] {
        if (shown) shown->set_active(true);
    });
    parts.scores = &scores;
    parts.score_label = &label;
}

void ScoreRig::wire(GameParts& parts) const {
    if (ScoreManager* scores = parts.scores.get()) scores->TM = parts.loader;
}

void clear_score(ScoreManager& scores, engine::GameObject* label) {
    if (label) label->set_active(false);
    for (const engine::ObjectHandle* panel : {&scores.ScorePanel1, &scores.ScorePanel2, &scores.ScorePanel3})
        if (engine::GameObject* p = panel->get()) p->set_active(false);
    if (engine::GameObject* panel = scores.ScorePanel1.get())
        if (auto* text = panel->get_in_children<engine::UiText>(true)) show_said(*text, "score.stars");
}

}  // namespace game
