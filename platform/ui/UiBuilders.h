#pragma once
#include <functional>
#include <string>

#include "platform/core/EventHook.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Slider;
class UiImage;
class UiText;
class World;

// Short ways to build UI in scene builders. Each makes one object (or a
// small tree) under `parent` with a UiRect of `layout` and returns its main
// component; component.game_object() gives the object.

// A root object with a canvas drawn in `layer_order`.
Canvas& make_canvas(World& world, std::string name = "Canvas", int layer_order = 0);

// An empty element: a container, a page, a group.
GameObject& make_ui_object(World& world, GameObject& parent, std::string name, const UiLayout& layout);

// A plain rectangle of `colour` (a panel, a dimmer, a bar).
UiImage& make_panel(World& world, GameObject& parent, std::string name, const UiLayout& layout, Color colour);

UiImage& make_image(World& world, GameObject& parent, std::string name, const UiLayout& layout, Sprite sprite,
                    Color tint = Color::white());

UiText& make_text(World& world, GameObject& parent, std::string name, const UiLayout& layout, std::string text,
                  Color colour = Color::white());

// A button with an image (`background`, or `picture` tinted by it) on its
// object and its label as child 0, named "Text", filling it.
struct ButtonLook {
    Color background = Color::white();
    Sprite picture;
    Color label_colour = Color::black();
};
Button& make_button(World& world, GameObject& parent, std::string name, const UiLayout& layout, std::string label,
                    const ButtonLook& look = {}, EventHook::Action on_click = {});

// A slider: its background image on its object, then "Fill Area" (inset by
// `fill_inset` pixels) holding "Fill", the image that follows the value.
struct SliderLook {
    Color background{0.2f, 0.2f, 0.2f, 1};
    Color fill = Color::white();
    float fill_inset = 1;
};
Slider& make_slider(World& world, GameObject& parent, std::string name, const UiLayout& layout, float min, float max,
                    float value, const SliderLook& look = {});

}  // namespace engine
