/*
 * Builds four bottle switches under the field, one for the next bottle and three for single
 * colours, and passes them to the tile manager. One constant selects the layout: it sets which
 * switches start active and tells the loader which kind to use. Clicks are connected in the wire
 * step and pass through the input gate at the moment of the tap. The wire step needs the switches
 * and the loader in the shared parts.
 */
#include "scenes/game/SwitchRig.h"

#include <string>

#include "levels/TileManager.h"
#include "platform/core/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldButton.h"
#include "play/Gamemanager.h"
#include "scenes/SceneCommon.h"
#include "scenes/game/FieldLayout.h"
#include "scenes/game/GameTemplates.h"
#include "shooter/Switcher.h"

namespace game {
namespace {

// A box 15/32 high centred here reaches up to about -2.34, which leaves a gap below the lanes.
constexpr float switch_y = -2.57f;  // below the lanes, which end at y = -2
// The steps of 11/32 equal the width of the switches' boxes, so neighbours touch without
// overlapping and a tap belongs to one switch.
constexpr float colour_switch_x[] = {layout::side_column_x - 22.0f / 32, layout::side_column_x - 11.0f / 32,
                                     layout::side_column_x};

// With no game manager the gate counts as shut.
bool gate_open() {
    const Gamemanager* gm = Gamemanager::instance.get();
    return gm && gm->input;
}

// A switch, tapped on its box (which meets nothing).
engine::GameObject& make_switch(engine::World& world, const std::string& name, float x, engine::Vec2 size) {
    auto& o = world.create(name);
    o.set_local_position({x, switch_y, -1});
    auto& box = o.add<engine::BoxCollider2D>(size, true);
    box.category = layer::lanes;
    box.mask = 0;
    o.add<engine::WorldButton>();
    return o;
}

// The scene uses the single next-bottle switch; the loader shows the switches
// of this layout for the levels that ask for them and leaves the others hidden.
constexpr bool single_switch_layout = true;

}  // namespace

void SwitchRig::build(engine::World& world, const Assets& assets, GameParts& parts) const {
    auto& next = make_switch(world, "Next Bottle Switch", layout::side_column_x, {15.0f / 32, 15.0f / 32});
    world.create("Icon", &next).add<engine::SpriteRenderer>(assets.sprite("switch_next"), 10);
    parts.next_switch = &next.add<Switcher>();
    next.get<engine::WorldButton>()->shortcut = engine::ButtonShortcut::SwitchBottle;  // Tab, a pad's X or Y
    // The same constant, negated, is used for the colour switches, so the two layouts are never
    // both active after the build.
    next.set_active(single_switch_layout);
    for (int i = 0; i < 3; ++i) {
        auto& o =
            make_switch(world, "Bottle Switch " + std::to_string(i + 1), colour_switch_x[i], {11.0f / 32, 15.0f / 32});
        o.add<engine::SpriteRenderer>(engine::Sprite{}, 11);  // the bottle it picks
        world.create("Frame", &o).add<engine::SpriteRenderer>(assets.sprite("switch_frame"), 10);
        auto& s = o.add<Switcher>();
        // Indices run from 0 to 2, although the object names count from 1 to 3; the click handler
        // passes this index on.
        s.index = i;
        parts.colour_switches.emplace_back(&s);
        o.set_active(!single_switch_layout);
    }
}

void SwitchRig::wire(GameParts& parts) const {
    if (Switcher* next = parts.next_switch.get())
        next->game_object().get<engine::WorldButton>()->on_click.add(on(*next, [](Switcher& s) {
            // Checked on each tap and not when wiring, because the gate opens and shuts during
            // play.
            if (gate_open()) s.OnClickNextBottle();
        }));
    for (const engine::Ref<Switcher>& ref : parts.colour_switches)
        if (Switcher* s = ref.get())
            s->game_object().get<engine::WorldButton>()->on_click.add(on(*s, [](Switcher& sw) {
                if (gate_open()) sw.OnClickChangeColorindividual(sw.index);
            }));
    TileManager* loader = parts.loader.get();
    // The clicks are connected before this check, so they work even if the loader is absent.
    if (!engine::expect(loader, *parts.log, "the game scene has no TileManager")) return;
    loader->SingleBottleSwitchbutton = single_switch_layout;
    if (parts.next_switch) loader->BottleSwitchButton = &parts.next_switch->game_object();
    // Emptied first, so the list holds just the switches added below, in index order.
    loader->BottleSwitchButtons.clear();
    for (const engine::Ref<Switcher>& s : parts.colour_switches)
        if (s) loader->BottleSwitchButtons.emplace_back(&s->game_object());
}

}  // namespace game
