#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/gfx/PixelFont.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec.h"
#include "platform/render/Drawable.h"
#include "platform/ui/UiSpace.h"

namespace engine {

class Camera;
class GameObject;
class Selectable;
class UiGraphic;

// The root of a screen-space UI laid out over the whole art frame. It
// draws every active element below it, parents before children and
// children in order, and routes touches: a touch that begins over the UI
// presses the control under it (the top-most element drawn there decides,
// and a control stands for the elements below it), and ends in a click
// when it is released over the same control. A canvas below another one
// draws and routes its own part.
class Canvas : public ScreenLayer {
public:
    Canvas() = default;
    explicit Canvas(int order) { layer_order = order; }

    void update() override;
    void on_disable() override;
    void draw_screen(Image& target) override;
    static void draw_focus_frame(Image& target, IntRect control);

    // The art frame (origin top-left): the main camera's drawing size.
    IntRect frame_rect() const;
    // The part of the frame the UI is laid out in: the frame less the
    // screen's safe-area insets.
    IntRect layout_rect() const;
    const PixelFont& font() const { return font_; }
    // The letters this UI draws with (the built-in ones until set).
    void set_font(const PixelFont& font) { font_ = font; }

    // Whether a touch of this frame began over this UI: game input ignores
    // those. A touch stays taken until it ends, wherever it moves. Right in
    // any behaviour's update, whether it runs before this canvas or after.
    bool touch_over_ui() const;
    bool touch_taken(int touch_id) const;
    // Whether any element that takes touches lies under a screen position
    // (pixels, origin bottom-left).
    bool is_over_ui(Vec2 screen) const;

    // Every graphic drawn this frame with the box it covers, in drawing
    // order: what a layout check compares.
    struct DrawnGraphic {
        GameObject* object = nullptr;
        const UiGraphic* graphic = nullptr;
        IntRect rect;
        float alpha = 1;  // of the groups above it
    };
    std::vector<DrawnGraphic> drawn_graphics() const;

    // What `object` (on this canvas) and the elements below it that are on
    // look like, drawn alone on a clear frame as if it were shown, whether
    // it is active now or not: the picture a panel that is going leaves
    // behind. Empty when `object` is not on this canvas.
    Image draw_as_shown(const GameObject& object) const;

    // The same over every canvas in play.
    static bool touch_over_ui(World& world);
    static bool touch_taken(World& world, int touch_id);
    static bool is_over_ui(World& world, Vec2 screen);
    // The control a touch beginning at a screen position would press: the
    // one under the element on top there, on the topmost canvas that has
    // one; none when that element has no control or it takes no input.
    static Selectable* control_at(World& world, Vec2 screen);

private:
    struct Groups {
        bool interactable = true;
        bool blocks_input = true;
        float alpha = 1;
    };
    using Visit = std::function<void(GameObject&, const UiSpace&, const Groups&)>;
    struct Press {
        int touch_id = 0;
        Ref<Selectable> control;
        std::uint32_t epoch = 0;
    };

    void walk(const Visit& visit) const;
    void walk_below(GameObject& object, const UiSpace& space, const Groups& groups, const Visit& visit) const;
    void draw_switched_on(Image& target, const GameObject& object, const UiSpace& space, const Groups& groups) const;
    const Camera* camera() const;

    // Touch routing, once a frame, in update.
    void route_touches();
    bool taken(const Touch& touch) const;
    void touch_began(int id, Vec2 art);
    void touch_followed(int id, Vec2 art, bool ended);
    GameObject* top_hit(Vec2 art) const;
    Selectable* control_for(GameObject* hit) const;
    bool covered_by_later_canvas(Vec2 art) const;
    // Every canvas, the one drawn last (on top) last.
    static std::vector<Canvas*> in_drawing_order(const World& world);

    PixelFont font_;
    IntRect last_frame_;
    std::vector<Press> presses_;
    std::vector<int> taken_;
};

}  // namespace engine
