/*
 * Maps a drag along a rectangle to a value, and the value back to the anchors of the fill and
 * handle. Value changes go through store, which clamps, rounds and places the parts; set_value
 * adds the callback when the value differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

float Slider::normalized_value() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

float Slider::clamped(float v) const {
    v = std::clamp(v, min_, max_);
    // Rounding cannot leave the range, since set_range makes both ends whole in this mode.
    return whole_numbers_ ? std::round(v) : v;
}

bool Slider::store(float v) {
    // NaN is unequal even to itself, so once stored it would count as a change on every call.
    if (std::isnan(v)) return false;
    const float next = clamped(v);
    const bool changed = next != value_;
    value_ = next;
    place_fill_and_handle();
    return changed;
}

void Slider::set_value(float v) {
    if (store(v) && on_value_changed) on_value_changed(value_);
}

void Slider::set_value_without_notify(float v) {
    store(v);
}

void Slider::set_normalized_value(float t) {
    if (std::isnan(t)) return;
    set_value(std::lerp(min_, max_, std::clamp(t, 0.0f, 1.0f)));
}

void Slider::set_range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    if (max < min) std::swap(min, max);
    min_ = whole_numbers_ ? std::ceil(min) : min;
    // In whole mode 0.2..0.8 gives 1 and 0, so the maximum is raised and the range becomes the
    // single value 1.
    max_ = std::max(whole_numbers_ ? std::floor(max) : max, min_);
    // Pulls the old value into the new range, with the callback if it moves: 8 becomes 5 in 0..5.
    set_value(value_);
    place_fill_and_handle();
}

void Slider::set_whole_numbers(bool whole) {
    whole_numbers_ = whole;
    set_range(min_, max_);
}

GameObject* Slider::fill_object() const {
    UiRect* f = fill.get();
    return f ? &f->game_object() : nullptr;
}

IntRect Slider::drag_rect() const {
    for (const Ref<UiRect>* part : {&handle, &fill})
        if (UiRect* r = part->get(); r && r->game_object().parent()) return ui_rect_of(*r->game_object().parent());
    return ui_rect_of(game_object());
}

void Slider::awake() {
    place_fill_and_handle();
}

void Slider::refresh_visuals() {
    Selectable::refresh_visuals();
    place_fill_and_handle();
}

void Slider::place_fill_and_handle() {
    const float t = normalized_value();
    if (UiRect* f = fill.get()) {
        f->anchor_min.x = 0;
        f->anchor_max.x = t;
    }
    if (UiRect* h = handle.get()) h->anchor_min.x = h->anchor_max.x = t;
}

void Slider::drag_to(Vec2 art) {
    const IntRect r = drag_rect();
    if (r.width <= 0) return;
    // With the rectangle at x 20 and 100 wide, a touch at 45 gives 0.25; one beyond either edge is
    // clamped to that end.
    set_normalized_value((art.x - static_cast<float>(r.x)) / static_cast<float>(r.width));
}

void Slider::press_began(Vec2 art) {
    Selectable::press_began(art);
    drag_to(art);
}

void Slider::press_moved(Vec2 art, bool over) {
    Selectable::press_moved(art, over);
    if (accepts_input()) drag_to(art);  // a drag keeps going off the slider
}

}  // namespace engine
