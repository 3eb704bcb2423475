#pragma once
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Vec.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the mouse) this frame, in screen pixels with the origin at
// the bottom-left corner of the screen.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

// What one input step took in, in the order it came: pointer events in
// bottom-left based screen pixels, and the keys. A journal of play keeps
// this, and playing it back hands the same in before the same step.
struct TakenInput {
    std::vector<PointerEvent> pointers;
    bool back = false;
    bool key = false;
    bool empty() const { return pointers.empty() && !back && !key; }
};

// Touches with phases. Raw pointer events queue up between frames; the
// frame's input step turns them into this frame's touches. A press and
// release within one frame still shows as Began, then Ended next frame.
class Input {
public:
    // Queues what a display collected; positions are top-left based.
    void queue(const InputEvents& events);
    // Test helpers, in bottom-left based screen pixels.
    void press(int id, Vec2 position);
    void move(int id, Vec2 position);
    void release(int id, Vec2 position);
    void press_back() { back_queued_ = true; }
    void press_key() { key_queued_ = true; }

    // The frame's input step.
    void advance();

    // What the last input step took in.
    const TakenInput& taken() const { return taken_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    bool back_pressed() const { return back_pressed_; }
    // Any key went down this frame (the back key too).
    bool key_pressed() const { return key_pressed_ || back_pressed_; }
    // The player pressed something this frame: a key, or a touch began.
    bool pressed_anything() const {
        if (key_pressed()) return true;
        for (const Touch& t : touches_)
            if (t.phase == TouchPhase::Began) return true;
        return false;
    }

    // Where the mouse (or the first finger) points, for hover effects.
    Vec2 pointer_position() const { return pointer_position_; }
    bool pointer_known() const { return pointer_known_; }

    void set_screen_height(int height) { screen_height_ = height; }

private:
    struct Pending {
        PointerEvent::Kind kind;
        int id;
        Vec2 position;  // bottom-left based
    };
    Touch* find(int id);

    void note_taken(const Pending& p);

    std::vector<Pending> pending_;
    TakenInput taken_;
    std::vector<Touch> touches_;
    bool back_queued_ = false;
    bool back_pressed_ = false;
    bool key_queued_ = false;
    bool key_pressed_ = false;
    Vec2 pointer_position_;
    bool pointer_known_ = false;
    int screen_height_ = 0;
};

}  // namespace engine
