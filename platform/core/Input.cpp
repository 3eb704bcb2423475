/*
 * Turns queued pointer events into touch phases, one step at a time. Events wait in pending_ until
 * advance ages the touches of the last step, applies the queue in order and records in taken_ what
 * it applied. A press and release queued together take three steps: the first shows Began and
 * holds the release back, the second shows Ended, and the third drops the touch.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace engine {

void Input::queue(const InputEvents& events) {
    // Flips y to a bottom-left origin: at a screen height of 800, y 100 becomes 700. The height
    // must be set before events are queued.
    for (const auto& e : events.pointers)
        pending_.push_back({e.kind, e.id, {e.x, static_cast<float>(screen_height_) - e.y}});
    back_queued_ = back_queued_ || events.back_pressed;
    key_queued_ = key_queued_ || events.key_pressed;
}

void Input::press(int id, Vec2 position) {
    pending_.push_back({PointerEvent::Kind::Down, id, position});
}
void Input::move(int id, Vec2 position) {
    pending_.push_back({PointerEvent::Kind::Move, id, position});
}
void Input::release(int id, Vec2 position) {
    pending_.push_back({PointerEvent::Kind::Up, id, position});
}

Touch* Input::find(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void Input::note_taken(const Pending& p) {
    std::vector<PointerEvent>& taken = taken_.pointers;
    // Of moves in a row of one pointer only the last counts.
    if (p.kind == PointerEvent::Kind::Move && !taken.empty() && taken.back().kind == PointerEvent::Kind::Move &&
        taken.back().id == p.id)
        taken.pop_back();
    taken.push_back({p.kind, p.id, p.position.x, p.position.y});
}

void Input::advance() {
    taken_ = TakenInput{};
    // Touches that ended last frame are gone; the rest stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    // Runs after the erase, since it would overwrite the Ended mark the erase looks for.
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;

    std::vector<Pending> later;
    for (const auto& p : pending_) {
        // The release of a pointer other than 0 leaves the hover position where it was.
        if (p.id == 0 || p.kind != PointerEvent::Kind::Up) {
            pointer_position_ = p.position;
            pointer_known_ = true;
        }
        Touch* t = find(p.id);
        // A release that is held back is not recorded yet; it is recorded in the step that applies
        // it, so it appears once.
        if (p.kind != PointerEvent::Kind::Up || !t || t->phase != TouchPhase::Began) note_taken(p);
        switch (p.kind) {
            case PointerEvent::Kind::Down:
                if (!t) touches_.push_back({p.id, TouchPhase::Began, p.position});
                break;
            case PointerEvent::Kind::Move:
                // A touch that began in this step stays Began when it moves, and only its position
                // changes.
                if (t && t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                if (t) t->position = p.position;
                break;
            case PointerEvent::Kind::Up:
                if (t && t->phase == TouchPhase::Began) {
                    later.push_back(p);  // let the press be seen for a frame first
                } else if (t) {
                    t->phase = TouchPhase::Ended;
                    t->position = p.position;
                }
                break;
        }
    }
    pending_ = std::move(later);
    taken_.back = back_queued_;
    taken_.key = key_queued_;
    // Moving the queued flag over and clearing it makes one press last exactly one step.
    back_pressed_ = back_queued_;
    back_queued_ = false;
    key_pressed_ = key_queued_;
    key_queued_ = false;
}

}  // namespace engine
