#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Rect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSpace.h"

namespace engine {

class GameObject;

// Gives a UI object its rectangle in its parent's (see UiLayout). An object
// under a canvas without one fills its parent. The object's local scale
// scales the element and everything below it about its pivot.
class UiRect : public Behaviour, public UiLayout {
public:
    UiRect() = default;
    explicit UiRect(const UiLayout& layout) : UiLayout(layout) {}

    void set_layout(const UiLayout& layout) { static_cast<UiLayout&>(*this) = layout; }
    // The rectangle in art pixels (origin top-left), as it is now.
    IntRect rect() const;
};

// The layout an object uses: its UiRect's, or the whole parent.
UiLayout layout_of(const GameObject& object);

// Where `object` lies, walking down from the canvas above it (or from the
// top of its tree, laid over the main camera's art frame, when there is no
// canvas).
UiSpace ui_space_of(const GameObject& object);
IntRect ui_rect_of(const GameObject& object);

}  // namespace engine
