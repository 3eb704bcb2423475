#pragma once
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/ui/UiGraphic.h"

namespace engine {

// A UI control that takes touches: the base of buttons and sliders. The
// canvas gives it the press of a touch that begins over it while it
// accepts input, follows that touch, and tells it when the touch ends.
// Its graphic shows the state as a tint.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    // The graphic tinted for the state; the image (or else any graphic) on
    // this object when empty.
    Ref<UiGraphic> target_graphic;
    Color normal_color = Color::white();
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
    // Keys and pads move a focus between the controls on screen: the one
    // in focus is drawn with a frame around it while this is set.
    bool focus_shown = false;
    // Where the focus goes first when a screen comes up (the menu's Play,
    // a panel's way on); without one, the first control in screen order.
    bool preferred_focus = false;

    // Interactable, enabled on an active object, and every interaction
    // group above it accepts input.
    bool accepts_input() const;
    // A touch holds it and is over it.
    bool pressed() const { return holders_ > 0 && held_over_; }

    // Puts the tint of the current state on the graphic; the canvas calls
    // it before drawing.
    virtual void refresh_visuals();

    void on_disable() override;

protected:
    friend class Canvas;
    // The canvas's calls, in art pixels. `over` tells whether the touch is
    // still over this control.
    virtual void press_began(Vec2 art);
    virtual void press_moved(Vec2 art, bool over);
    virtual void press_ended(Vec2 art, bool over);
    void press_cancelled();
    // Counts the times the control was switched off, which drops every
    // press on it: a press that began before then is over.
    std::uint32_t press_epoch() const { return press_epoch_; }

    UiGraphic* graphic() const;

private:
    int holders_ = 0;
    std::uint32_t press_epoch_ = 0;
    bool held_over_ = false;
};

}  // namespace engine
