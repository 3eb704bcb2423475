#include "platform/ui/UiRect.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace engine {

IntRect UiRect::rect() const {
    return ui_rect_of(game_object());
}

UiLayout layout_of(const GameObject& object) {
    if (const auto* r = object.get<UiRect>()) return *r;
    return UiLayout::fill();
}

UiSpace ui_space_of(const GameObject& object) {
    // The chain from the element up to its canvas (or the top of its tree).
    std::vector<const GameObject*> chain{&object};
    const Canvas* canvas = object.get<Canvas>();
    while (!canvas && chain.back()->parent()) {
        chain.push_back(chain.back()->parent());
        canvas = chain.back()->get<Canvas>();
    }

    UiSpace space;
    if (canvas) {
        space = UiSpace::area(canvas->layout_rect());
    } else if (const auto* camera = dynamic_cast<const Camera*>(object.world().main_camera())) {
        space = UiSpace::frame(camera->render_width(), camera->render_height());
    }
    // The top of the chain is the frame itself; lay out each one below it.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        space = space.child(layout_of(**it), (*it)->local_scale());
    return space;
}

IntRect ui_rect_of(const GameObject& object) {
    return ui_space_of(object).pixel_rect();
}

}  // namespace engine
