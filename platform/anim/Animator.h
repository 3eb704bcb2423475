#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatedProperties.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"

namespace engine {

// Plays an AnimatorController on its object: one state at a time, moving
// between states on triggers, flags and clip ends, and calling game code at
// the events of its clips.
//
// How it runs:
// - It advances in its update on scaled time (a time scale of 0 freezes it
//   completely: no time, no transitions, no events), or on unscaled time
//   when `use_unscaled_time` is set, times `speed`.
// - Transitions are instant (no blending). From any state they are checked
//   first, then those of the current state, each in the order added; the
//   first whose conditions hold is taken and consumes the triggers it tested.
// - A trigger stays set until a transition consumes it or reset_trigger()
//   clears it, so a trigger set a frame early is not lost.
// - Events fire exactly once each time playback passes their time, in time
//   order, including events at the very start and the very end of a clip.
//   A long frame is played in pieces: every event and clip end it spans is
//   reached in order, and time left over after a transition carries on into
//   the next state.
// - An event handler may change the animator (play, reset, deactivate its
//   object, destroy it); the rest of that frame's playback is then dropped.
// - Entering a state puts back at rest whatever other clips drive and this
//   one does not (see AnimatedProperties), so "Hurt" → "Idle" undoes the flash.
// - play() and reset() show their new pose at once; their start events
//   fire on the next update.
// - When its object leaves play, the animator forgets its playback and its
//   triggers and flags; it comes back in the initial state with every
//   animated property at rest (unless `keep_state_on_disable` is set).
//   Triggers and flags set while it was away are kept.
class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

    // Puts what the old controller drove back to rest and starts the new
    // one in its initial state, with no triggers or flags set.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // --- Parameters. Names the controller does not know are kept but
    // reported once, as they are almost always a typing mistake.
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool is_trigger_set(std::string_view name) const;
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;

    // --- Playback.
    // Jumps to `state` and plays it from its start (even if it is the
    // current state). False, with a warning, when there is no such state.
    bool play(std::string_view state);
    // Back to the initial state: every animated property at its rest value,
    // no triggers, no flags.
    void reset();
    void rebind() { reset(); }

    const std::string& current_state() const;
    bool is_in_state(std::string_view name) const { return current_state() == name; }
    // Seconds into the current pass of the state's clip.
    double state_time() const { return clip_time_; }
    // Clip lengths played in this state (1.5 is halfway through a looping
    // clip's second pass); 1 for a clip of no length.
    double normalized_time() const;

    // --- Events. Every handler bound to a name runs, in the order bound.
    void on_event(std::string name, std::function<void()> handler);
    void clear_event(std::string_view name);

    void set_speed(float speed);
    float speed() const { return speed_; }
    bool use_unscaled_time = false;
    bool keep_state_on_disable = false;

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update() override;
    // When the state's clip next brings a new value or event, or an exit
    // time comes; 0 when a transition could be taken now. Nothing while
    // frozen (a time scale or speed of 0) or holding for good.
    std::optional<double> seconds_until_next_change() const override;

private:
    static constexpr int max_steps_per_frame = 256;

    void ensure_bound();
    void start_initial_state();
    void enter(int state);
    bool take_transition();
    bool conditions_hold(const AnimatorTransition& t) const;
    double next_boundary(double length) const;
    void advance(double seconds, std::uint64_t generation);
    bool fire_due_events(std::uint64_t generation);
    void dispatch(const std::string& name);
    void apply_pose();
    bool still_playing(std::uint64_t generation) const;
    void warn_once(const std::string& key, const std::string& text);
    void report_broken_transitions();

    std::shared_ptr<const AnimatorController> controller_;
    AnimatedProperties properties_;
    int state_ = -1;
    double clip_time_ = 0;  // seconds into the current pass
    int loops_ = 0;         // passes completed in this state
    std::size_t next_event_ = 0;
    // Bumped by every change from outside the playback loop, so the loop
    // notices when an event handler changed the animator under it.
    std::uint64_t generation_ = 0;
    bool bound_ = false;  // properties_ knows the controller's tracks
    bool restart_on_enable_ = false;
    float speed_ = 1;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, std::vector<std::function<void()>>, std::less<>> handlers_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
