/*
 * Tracks how many touches hold a control and shows its state as a tint. The count rises in
 * press_began and falls in press_cancelled, which press_ended also goes through.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/InteractionGroup.h"
#include "platform/ui/UiImage.h"

namespace engine {

bool Selectable::accepts_input() const {
    return interactable && is_active_and_enabled() && groups_allow_input(game_object());
}

UiGraphic* Selectable::graphic() const {
    if (UiGraphic* g = target_graphic.get()) return g;
    if (UiImage* image = game_object().get<UiImage>()) return image;
    return game_object().get<UiGraphic>();
}

void Selectable::refresh_visuals() {
    UiGraphic* g = graphic();
    if (!g) return;
    // A switched-off control looks normal: its own picture tells the story.
    if (!is_active_and_enabled())
        g->set_state_tint(normal_color);
    else if (!accepts_input())
        g->set_state_tint(disabled_color);
    else
        g->set_state_tint(pressed() ? pressed_color : normal_color);
}

void Selectable::on_disable() {
    // The canvas compares this with the epoch it stored, so moves and releases of earlier presses
    // no longer reach the control.
    ++press_epoch_;
    holders_ = 0;
    held_over_ = false;
    if (UiGraphic* g = graphic()) g->set_state_tint(normal_color);
}

void Selectable::press_began(Vec2) {
    ++holders_;
    held_over_ = true;
}

void Selectable::press_moved(Vec2, bool over) {
    held_over_ = over;
}

void Selectable::press_ended(Vec2, bool) {
    press_cancelled();
}

void Selectable::press_cancelled() {
    // A cancel can arrive after on_disable has already cleared the count, which must not go below
    // zero.
    if (holders_ > 0) --holders_;
    if (holders_ == 0) held_over_ = false;
}

}  // namespace engine
