#include "scenes/game/ComboBarRig.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "scenes/game/Controllers.h"

namespace game {

void ComboBarRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    using engine::UiLayout;
    namespace anchor = engine::ui_anchor;
    auto& root = engine::make_canvas(world, "Combo Canvas", 4).game_object();
    parts.combo_bar = &root;
    const struct {
        const char* colour;
        const char* sprite;
    } combos[] = {{"Red", "bottle_red"}, {"Green", "bottle_green"}, {"Blue", "bottle_blue"}};
    // Right of the lanes; on a seven-lane level a narrower column that stays
    // clear of lane 7 even on the narrowest screen (SevenLaneLayout, built
    // with the formation): a count too wide for it takes two lines.
    float y = 16;
    for (const auto& combo : combos) {
        auto& bottle =
            engine::make_image(world, root, std::string(combo.colour) + "ComboBottle",
                               UiLayout::at(anchor::top_right, {-7, y}, {6, 11}), assets.sprite(combo.sprite));
        constexpr float counter_y = 18;
        auto& text =
            engine::make_text(world, bottle.game_object(), std::string(combo.colour) + "ComboText",
                              UiLayout::at(anchor::bottom, {0, counter_y}, {20, 17}), "", engine::Color::white());
        text.wrap = true;
        text.break_at = '/';
        text.v_align = engine::TextVAlign::Top;
        text.game_object().add<engine::Animator>(controllers::combo_text(counter_y));
        parts.combo_texts.emplace_back(&text);
        y += 30;
    }
}

}  // namespace game
