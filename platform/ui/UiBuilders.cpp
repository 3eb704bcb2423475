/*
 * Assembles UI objects in a world, from a bare canvas to a complete button or slider. Every
 * element below a canvas goes through make_ui_object, which gives it its rectangle before a
 * graphic or control is added. The composite builders put the background on the control's own
 * object, link it as the graphic to tint, and then add child objects for the label or fill.
 */
#include "platform/ui/UiBuilders.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace engine {

// Gets no UiRect: layout starts from the canvas's own layout_rect(), so a layout on this object
// would not be used.
Canvas& make_canvas(World& world, std::string name, int layer_order) {
    return world.create(std::move(name)).add<Canvas>(layer_order);
}

GameObject& make_ui_object(World& world, GameObject& parent, std::string name, const UiLayout& layout) {
    GameObject& o = world.create(std::move(name), &parent);
    o.add<UiRect>(layout);
    return o;
}

UiImage& make_panel(World& world, GameObject& parent, std::string name, const UiLayout& layout, Color colour) {
    return make_ui_object(world, parent, std::move(name), layout).add<UiImage>(colour);
}

UiImage& make_image(World& world, GameObject& parent, std::string name, const UiLayout& layout, Sprite sprite,
                    Color tint) {
    return make_ui_object(world, parent, std::move(name), layout).add<UiImage>(sprite, tint);
}

UiText& make_text(World& world, GameObject& parent, std::string name, const UiLayout& layout, std::string text,
                  Color colour) {
    return make_ui_object(world, parent, std::move(name), layout).add<UiText>(std::move(text), colour);
}

Button& make_button(World& world, GameObject& parent, std::string name, const UiLayout& layout, std::string label,
                    const ButtonLook& look, EventHook::Action on_click) {
    GameObject& o = make_ui_object(world, parent, std::move(name), layout);
    // With a picture, the background colour becomes its tint, so the default white leaves the
    // picture's colours unchanged.
    UiImage& image = look.picture ? o.add<UiImage>(look.picture, look.background) : o.add<UiImage>(look.background);
    Button& button = o.add<Button>();
    button.target_graphic = &image;
    // An empty action is not registered; callers can add theirs to on_click later.
    if (on_click) button.on_click.add(std::move(on_click));
    // A label too long for its button in some language is drawn condensed.
    make_text(world, o, "Text", UiLayout::fill(), std::move(label), look.label_colour).condense = true;
    return button;
}

Slider& make_slider(World& world, GameObject& parent, std::string name, const UiLayout& layout, float min, float max,
                    float value, const SliderLook& look) {
    GameObject& o = make_ui_object(world, parent, std::move(name), layout);
    UiImage& background = o.add<UiImage>(look.background);
    Slider& slider = o.add<Slider>(min, max, value);
    slider.target_graphic = &background;
    // The inset shrinks both dimensions by twice its amount: 1 pixel turns a 40 × 6 slider into a
    // 38 × 4 area. Being the fill's parent, this area is what the fill stretches across.
    GameObject& area = make_ui_object(world, o, "Fill Area", UiLayout::fill(look.fill_inset));
    UiImage& fill = make_panel(world, area, "Fill", UiLayout::fill(), look.fill);
    // Leaves touches to the background, which sits on the slider's own object.
    fill.raycast_target = false;
    // The constructor stored the value before any fill existed, so this link has to be made before
    // the value is set again.
    slider.fill = fill.game_object().get<UiRect>();
    slider.set_value_without_notify(value);  // places the fill
    return slider;
}

}  // namespace engine
