/*
 * Moves a focus between the buttons a tap would reach and marks the focused one through its
 * focus_shown flag. The calls that need the buttons ask reachable_buttons() afresh, so nothing but
 * the two button handles, focus_ and framed_, lasts from one call to the next. step() and
 * to_press() change the focus and then run before_frame() themselves to move the frame at once,
 * while pointer_moved() leaves that to the next before_frame().
 */
#include "app/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Taps.h"
#include "platform/ui/Canvas.h"
#include "play/Gamemanager.h"

namespace app {
namespace {

engine::Vec2 middle(const engine::ButtonOnScreen& b) {
    return {b.rect.x + b.rect.width * 0.5f, b.rect.y + b.rect.height * 0.5f};
}

}  // namespace

bool MenuFocus::on_a_menu(engine::World&) {
    // With no Gamemanager at all, as well as with one that takes no input, the keys belong to the
    // menu.
    const game::Gamemanager* gm = game::Gamemanager::instance.get();
    return !gm || !gm->input;
}

const engine::ButtonOnScreen* MenuFocus::current(const std::vector<engine::ButtonOnScreen>& buttons) const {
    const engine::Button* held = focus_.get();
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.button == held; });
    // Points into `buttons`, so the result must not outlive the caller's vector.
    return held && it != buttons.end() ? &*it : nullptr;
}

void MenuFocus::focus(engine::Button* button) {
    focus_ = button;
}

void MenuFocus::before_frame(engine::World& world) {
    engine::Button* want_framed = nullptr;
    if (on_a_menu(world)) {
        const std::vector<engine::ButtonOnScreen> buttons = reachable_buttons(world);
        // Until the player moves it, the focus follows the screen's choice,
        // which may come a frame after the screen (the newest level's button).
        if (!current(buttons) || !moved_) {
            const engine::ButtonOnScreen* first = first_focus(buttons);
            focus(first ? first->button : nullptr);
            moved_ = false;
        }
        // The focus is kept up even while hidden; shown_ decides only whether it gets a frame.
        if (shown_) want_framed = focus_.get();
    }
    // framed_ remembers which button carries the flag, so it is taken off when the focus moves, is
    // hidden or the menu ends.
    if (engine::Button* old = framed_.get(); old && old != want_framed) old->focus_shown = false;
    if (want_framed) want_framed->focus_shown = true;
    framed_ = want_framed;
}

void MenuFocus::step(engine::World& world, Step direction) {
    const std::vector<engine::ButtonOnScreen> buttons = reachable_buttons(world);
    const engine::ButtonOnScreen* here = current(buttons);
    // The first key press shows where the focus is before moving it.
    if (!shown_ || !here) {
        shown_ = true;
        if (!here) {
            const engine::ButtonOnScreen* first = first_focus(buttons);
            focus(first ? first->button : nullptr);
        }
        before_frame(world);
        return;
    }
    if (const engine::ButtonOnScreen* next = next_in_direction(buttons, *here, direction)) {
        focus(next->button);
        // Set before before_frame() runs, which would otherwise put the focus straight back on the
        // first_focus() button.
        moved_ = true;
    }
    before_frame(world);
}

engine::Button* MenuFocus::to_press(engine::World& world) {
    const std::vector<engine::ButtonOnScreen> buttons = reachable_buttons(world);
    const engine::ButtonOnScreen* here = current(buttons);
    // Unlike step(), a press is not spent on showing a hidden frame: the focused button, or
    // failing that the starting one, is returned at once.
    if (!here) here = first_focus(buttons);
    if (!here) return nullptr;
    focus(here->button);
    shown_ = true;
    before_frame(world);
    return here->button;
}

void MenuFocus::pointer_moved(engine::World& world, engine::Vec2 screen) {
    if (!on_a_menu(world)) return;
    auto* button = dynamic_cast<engine::Button*>(engine::Canvas::control_at(world, screen));
    if (!button) return;
    focus(button);
    // Keeps before_frame() from undoing the move, though it still replaces a button that is not
    // among the reachable ones.
    moved_ = true;
    shown_ = true;
}

const engine::ButtonOnScreen* next_in_direction(const std::vector<engine::ButtonOnScreen>& buttons,
                                                const engine::ButtonOnScreen& from, MenuFocus::Step step) {
    const engine::Vec2 start = middle(from);
    const engine::ButtonOnScreen* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (const engine::ButtonOnScreen& b : buttons) {
        if (b.button == from.button) continue;
        const engine::Vec2 d = middle(b) - start;
        // How far the button lies the way asked, and how far off that line.
        float along = 0, across = 0;
        switch (step) {
            case MenuFocus::Step::Up:
                // Rects count y downwards from the top, so going up is a negative d.y.
                along = -d.y, across = d.x;
                break;
            case MenuFocus::Step::Down:
                along = d.y, across = d.x;
                break;
            case MenuFocus::Step::Left:
                along = -d.x, across = d.y;
                break;
            case MenuFocus::Step::Right:
                along = d.x, across = d.y;
                break;
        }
        // Drops buttons behind the start or level with it, such as a neighbour in the same row
        // when the step is Up.
        if (along < 1) continue;
        // Straying off the line costs double. Stepping Right, a button 100 along and 0 across
        // scores 100 and beats one 40 along and 50 across, which scores 140 though it is closer.
        // On a tie the earlier in the list stays.
        const float score = along + 2 * std::fabs(across);
        if (score < best_score) {
            best_score = score;
            best = &b;
        }
    }
    return best;
}

const engine::ButtonOnScreen* first_focus(const std::vector<engine::ButtonOnScreen>& buttons) {
    const engine::ButtonOnScreen* first = nullptr;
    for (const engine::ButtonOnScreen& b : buttons) {
        // The earliest preferred button in the list wins outright, wherever it lies.
        if (b.button->preferred_focus) return &b;
        if (!first || b.rect.y < first->rect.y || (b.rect.y == first->rect.y && b.rect.x < first->rect.x)) first = &b;
    }
    return first;
}

}  // namespace app
