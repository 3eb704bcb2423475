#pragma once
#include <functional>

#include "platform/core/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiRect.h"

namespace engine {

class GameObject;

// A value between a minimum and a maximum, set by dragging along the
// slider from left to right. Its fill (a UiRect, usually an image below
// the slider) stretches from the left edge of its parent to the value; its
// handle, when it has one, stands at the value.
class Slider : public Selectable {
public:
    Slider() = default;
    Slider(float min, float max, float initial) {
        set_range(min, max);
        set_value_without_notify(initial);
    }

    Ref<UiRect> fill;
    Ref<UiRect> handle;
    // Called with the new value whenever it changes, by a drag or by code.
    std::function<void(float)> on_value_changed;

    float value() const { return value_; }
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    bool whole_numbers() const { return whole_numbers_; }
    // The value as 0..1 of the range (0 when the range is empty).
    float normalized_value() const;

    // Values are kept inside the range (and whole when asked); a value that
    // is not a number is ignored.
    void set_value(float v);
    void set_value_without_notify(float v);
    void set_normalized_value(float t);
    // A reversed range is put the right way round.
    void set_range(float min, float max);
    void set_whole_numbers(bool whole);

    GameObject* fill_object() const;
    // The rectangle a drag is measured along: the handle's or the fill's
    // parent, or the slider itself.
    IntRect drag_rect() const;

    void awake() override;
    void refresh_visuals() override;

protected:
    void press_began(Vec2 art) override;
    void press_moved(Vec2 art, bool over) override;

private:
    float clamped(float v) const;
    bool store(float v);  // true when the value changed
    void drag_to(Vec2 art);
    void place_fill_and_handle();

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_numbers_ = false;
};

}  // namespace engine
