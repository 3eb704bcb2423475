/*
 * Fills one of three prepared layouts with the pictures of the current level's combos, then
 * switches that layout on. Activation of the object starts the drawing, which looks up the level's
 * record afresh each time, so the record has to be in place by then. The record's formation picks
 * the layout, combo_picture picks the source object for each slot, and set_picture copies that
 * object's sprite into the layout's image. A missing panel, layout or image travels on as null and
 * its step is skipped.
 */
#include "puzzle/FormationUIManager.h"

#include "levels/LevelDatacontainer.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"

namespace game {
namespace {

void show(engine::GameObject* object) {
    if (object) object->set_active(true);
}

engine::GameObject* child_of(engine::GameObject* parent, std::size_t index) {
    return parent ? parent->child(index) : nullptr;
}

// Image `index` of `layout` takes the picture on `source`'s sprite renderer;
// `reset` puts the image back at full scale.
void set_picture(engine::GameObject* layout, std::size_t index, const engine::ObjectHandle& source, bool reset) {
    engine::GameObject* slot = child_of(layout, index);
    if (!slot) return;
    if (engine::UiImage* image = slot->get<engine::UiImage>()) {
        const engine::GameObject* picture = source.get();
        const engine::SpriteRenderer* renderer = picture ? picture->get<engine::SpriteRenderer>() : nullptr;
        // Without a source or its renderer the image keeps the sprite it had, though the scale
        // below is still reset.
        if (renderer) image->sprite = renderer->sprite;
    }
    if (reset) slot->set_local_scale({1, 1});
}

}  // namespace

engine::ObjectHandle combo_picture(const LevelDatacontainer& data, std::size_t slot) {
    const engine::ObjectHandle combos[] = {data._Combo1, data._Combo2, data._Combo3};
    switch (data.formation) {
        case FormationType::Combo1Formation:
        case FormationType::Combo1_Combo2formation:
        case FormationType::Combo1_2_3_formation: {
            // The enumerator's numeric value doubles as the picture count, so renumbering
            // FormationType would break this. With value 2, slots 0 and 1 give a picture and slot
            // 2 an empty handle.
            const std::size_t shown = static_cast<std::size_t>(data.formation);  // 1, 2 or 3 pictures
            return slot < shown ? combos[slot] : engine::ObjectHandle{};
        }
        case FormationType::FakeFormation:
            return slot == 0 ? data._FakeCombo : engine::ObjectHandle{};
        default:
            return {};
    }
}

void FormationUIManager::on_enable() {
    DisplayFormation();
}

void FormationUIManager::DisplayFormation() {
    const TileManager* tiles = TM.get();
    const LevelDatacontainer* data = tiles ? tiles->current_level_data() : nullptr;
    // With no tile manager or no level record, whatever is on display stays untouched.
    if (!data) return;
    engine::GameObject* layouts = Formationpanel.get();
    switch (data->formation) {
        case FormationType::Combo1Formation: {
            engine::GameObject* layout = child_of(layouts, 0);
            show(child_of(layout, 0));
            if (engine::GameObject* label = child_of(layout, 2))
                if (auto* text = label->get<engine::UiText>())
                    show_named(*text, "formation." + data->FakeComboname, data->FakeComboname);
            set_picture(layout, 1, combo_picture(*data, 0), true);
            show(layout);
            break;
        }
        case FormationType::Combo1_Combo2formation: {
            engine::GameObject* layout = child_of(layouts, 1);
            show(child_of(layout, 0));
            for (std::size_t slot = 0; slot < 2; ++slot)
                set_picture(layout, slot + 1, combo_picture(*data, slot), true);
            // The fixed-score picture follows the combo images, so its child index is the number
            // of combos plus one: 3 here, 4 in the three-combo layout. It keeps its current scale.
            set_picture(layout, 3, data->_FakeCombo, false);
            show(child_of(layout, 3));
            show(layout);
            break;
        }
        case FormationType::Combo1_2_3_formation: {
            engine::GameObject* layout = child_of(layouts, 2);
            show(child_of(layout, 0));
            for (std::size_t slot = 0; slot < 3; ++slot)
                set_picture(layout, slot + 1, combo_picture(*data, slot), true);
            set_picture(layout, 4, data->_FakeCombo, false);
            show(child_of(layout, 4));
            show(layout);
            break;
        }
        case FormationType::FakeFormation: {
            engine::GameObject* layout = child_of(layouts, 0);
            show(child_of(layout, 0));
            // For this formation slot 0 yields the fixed-score picture. The layout is shared with
            // single-combo levels, but its scale and its text are left alone here.
            set_picture(layout, 1, combo_picture(*data, 0), false);
            show(layout);
            break;
        }
        case FormationType::StarMode:
            show(child_of(StarPanel.get(), 0));
            break;
        default:
            world().log().info("NTHING TO DISPALY");
            break;
    }
}

// DisplayFormation only switches layouts on, so one left active would stay visible beside the next
// level's if that has another formation.
void FormationUIManager::Deactivate_formationUI_OnLevelComplete() {
    if (engine::GameObject* layouts = Formationpanel.get())
        for (engine::GameObject* layout : layouts->children()) layout->set_active(false);
}

}  // namespace game
