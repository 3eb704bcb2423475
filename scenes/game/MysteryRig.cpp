/*
 * Supplies the mystery bottle in the field and the button that opens it on the level-complete
 * panel. build() gives the puzzle a template whose bottle picks a lane, falls by its own update
 * and meets the character, then makes the button hidden. wire() hands that button and Next to the
 * Gamemanager and sends the press there. The puzzle, the lanes, the panel and Next have to be in
 * parts before build().
 */
#include "scenes/game/MysteryRig.h"

#include <algorithm>
#include <vector>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiRect.h"
#include "play/Gamemanager.h"
#include "presentation/ShownText.h"
#include "progress/MysteryBottle.h"
#include "puzzle/MiniPuzzle.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/FieldLayout.h"
#include "scenes/game/GameTemplates.h"

namespace game {
namespace {

using engine::UiLayout;
namespace anchor = engine::ui_anchor;

constexpr float release_y = 2.3f;                          // above the field, where the puzzle lets it go
constexpr float standing_y = layout::floor_y + 6.0f / 32;  // its foot on the floor
constexpr float fall_speed = 3;                            // units per second of game time

// Falls straight down on game time and stops on the floor.
class FallToFloor : public engine::Behaviour {
public:
    void update() override {
        engine::GameObject& o = game_object();
        engine::Vec3 p = o.world_position();
        // Once the foot is on the floor, each later update ends here.
        if (p.y <= standing_y) return;
        // At 60 updates a second a step is 3 / 60 = 0.05 units. The max() stops a long frame from
        // carrying the bottle through the floor.
        p.y = std::max(standing_y, p.y - fall_speed * static_cast<float>(world().time().delta()));
        o.set_world_position(p);
    }
};

// One of the lanes open now, drawn from the world's random source.
float open_lane_x(engine::World& world, const std::vector<engine::ObjectHandle>& lanes) {
    std::vector<float> open;
    for (const engine::ObjectHandle& lane : lanes)
        if (lane && lane->active_in_hierarchy()) open.push_back(lane->world_position().x);
    // With no lane open the bottle still needs a place, so it takes a fixed lane.
    if (open.empty()) return layout::lane_x(3);
    // The upper bound is the list's size, so this relies on range() leaving that bound out.
    return open[static_cast<std::size_t>(world.random().range(0, static_cast<int>(open.size())))];
}

engine::Template mystery_bottle(const Assets& assets, std::vector<engine::ObjectHandle> lanes) {
    engine::Sprite look = assets.sprite("mystery_bottle");
    // The lane is drawn when a bottle is made, not when the template is, so it follows the lanes
    // open at that moment. The handles are copied in for that.
    return {"Mystery Bottle", [look, lanes](engine::GameObject& root) {
                root.set_tag("MysteryBottle");
                root.set_local_position({open_lane_x(root.world(), lanes), release_y, 0});
                root.add<engine::SpriteRenderer>(look, 12);
                // Kinematic, so gravity does not pull on it and FallToFloor alone sets its pace.
                root.add<engine::Rigidbody2D>(engine::BodyType::Kinematic);
                auto& box = root.add<engine::BoxCollider2D>(engine::Vec2{6.0f / 32, 10.0f / 32}, true);
                box.category = layer::pickups;
                box.mask = layer::character;
                root.add<FallToFloor>();
                root.add<MysteryBottle>();
            }};
}

}  // namespace

void MysteryRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    // Copies the lane list as it is now; lanes added to parts afterwards would not be drawn.
    if (MiniPuzzle* puzzle = parts.puzzle.get()) puzzle->MysteryBottleTemplate = mystery_bottle(assets, parts.lanes);
    engine::GameObject* panel = parts.level_complete_panel.get();
    // Without the panel there is no button, and wire() then returns early; the falling bottle is
    // set up all the same.
    if (!engine::expect(panel, *parts.log, "the game scene has no level_complete_panel")) return;
    engine::ButtonLook look;
    look.background = palette::purple;
    look.label_colour = engine::Color::white();
    // Where Next stands: the panel shows one of the two.
    const UiLayout place = parts.next_button ? engine::layout_of(parts.next_button->game_object())
                                             : UiLayout::at(anchor::bottom, {0, -6}, {34, 14});
    parts.mystery_button = &engine::make_button(world, *panel, "Mystery Bottle Button", place, "", look);
    show_said(*parts.mystery_button, "mystery.open");
    parts.mystery_button->game_object().set_active(false);
}

void MysteryRig::wire(GameParts& parts) const {
    Gamemanager* gm = parts.gm.get();
    engine::Button* button = parts.mystery_button.get();
    if (!gm || !button) return;
    // Null is passed on when the scene has no Next button.
    gm->ContinueButton = parts.next_button ? &parts.next_button->game_object() : nullptr;
    gm->MysteryBottleButton = &button->game_object();
    // One press per panel: a second one would open a second reward.
    engine::Ref<engine::Button> pressed = button;
    button->on_click.add(on(*gm, [pressed](Gamemanager& g) {
        // Shut before the reward is opened, so the button is already off while that call runs.
        if (pressed) pressed->interactable = false;
        g.OnClickMysteryBottle();
    }));
}

}  // namespace game
