#pragma once
#include "platform/core/Behaviour.h"
#include "platform/gfx/Image.h"
#include "platform/render/ArtView.h"

namespace engine {

// Something drawn in the play field: sprites, particles. Drawn in
// sorting_order, then in creation order.
class WorldDrawable : public Behaviour {
public:
    int sorting_order = 0;
    virtual void draw(Image& target, const ArtView& view) = 0;
};

// Something drawn over the play field in art pixels (the UI). Layers are
// drawn in layer_order after every world drawable.
class ScreenLayer : public Behaviour {
public:
    int layer_order = 0;
    virtual void draw_screen(Image& target) = 0;
};

}  // namespace engine
