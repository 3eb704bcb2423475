/*
 * Playback of a shared state machine of clips on one object. Each update scales the frame's time
 * and hands it to advance(), which loops over small steps: fire the events that are due, try a
 * transition, wrap a looping clip, then play up to the next boundary. Only after that is the pose
 * written, once, through properties_. State index, clip time, loop count and next event index
 * describe one position and are reset together. Calls that change playback from outside bump
 * generation_, and the loop compares it with the value it started with to learn that its position
 * is no longer its own.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/anim/ClipChanges.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/ProgrammerError.h"

namespace engine {

namespace {
// Slack for comparing times that were computed in different ways.
constexpr double epsilon = 1e-9;
}  // namespace

// --- Controller

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    ++generation_;
    // Has to come before clear(), while properties_ still knows what the old controller drove.
    // handlers_ and warned_ are left alone, so event bindings carry over to the new controller.
    if (bound_) properties_.restore_rest(game_object(), world().log());
    controller_ = std::move(controller);
    properties_.clear();
    bound_ = false;
    triggers_.clear();
    bools_.clear();
    state_ = -1;
    ensure_bound();
    if (controller_) start_initial_state();
}

// A controller given to the constructor is not bound there, since the behaviour has no object yet.
// awake(), play() and reset() each come through here, and bound_ makes the later calls free.
void Animator::ensure_bound() {
    if (bound_ || !controller_) return;
    bound_ = true;
    properties_.bind(*controller_);
    report_broken_transitions();
}

// The two ends are checked separately, so a transition with both names unknown gives two warnings,
// while several transitions naming the same unknown destination give one.
void Animator::report_broken_transitions() {
    for (const auto& t : controller_->transitions()) {
        if (t.to == AnimatorTransition::missing_state)
            warn_once("to:" + t.to_name,
                      "Animator on '" + game_object().name() + "': transition to unknown state '" + t.to_name + "'");
        if (t.from == AnimatorTransition::missing_state)
            warn_once("from:" + t.from_name, "Animator on '" + game_object().name() +
                                                 "': transition from unknown state '" + t.from_name + "'");
    }
}

// Unlike enter(), this does not call enter_state(), so on_enable() and reset() restore the rest
// values before calling it. With no controller the state becomes -1 and apply_pose() does nothing.
void Animator::start_initial_state() {
    state_ = controller_ ? controller_->initial_state() : -1;
    clip_time_ = 0;
    loops_ = 0;
    next_event_ = 0;
    apply_pose();
}

// --- Lifecycle

void Animator::awake() {
    ensure_bound();
    // A state chosen while the scene was being built is kept.
    if (state_ < 0)
        start_initial_state();
    else
        apply_pose();
}

// The restart waits until the object is back instead of happening in on_disable(). On a first
// enable the flag is unset, so the state awake() settled on stands.
void Animator::on_enable() {
    if (!restart_on_enable_) return;
    restart_on_enable_ = false;
    properties_.restore_rest(game_object(), world().log());
    start_initial_state();
}

void Animator::on_disable() {
    if (keep_state_on_disable) return;
    // Stops a playback loop whose event handler caused this disable, even if the same handler
    // enables the object again. With keep_state_on_disable there is no bump, and such a loop
    // carries on.
    ++generation_;
    restart_on_enable_ = true;
    triggers_.clear();
    bools_.clear();
}

void Animator::update() {
    if (!controller_ || state_ < 0) return;
    const Time& time = world().time();
    const double dt = (use_unscaled_time ? time.unscaled_delta() : time.delta()) * speed_;
    // Written as a negation so that a NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    const std::uint64_t generation = generation_;
    advance(dt, generation);
    // A handler that called play() or reset() has already had its new pose shown, and an object
    // out of play must not be posed.
    if (still_playing(generation)) apply_pose();
}

std::optional<double> Animator::seconds_until_next_change() const {
    const AnimatorState* s = controller_ ? controller_->state(state_) : nullptr;
    if (!s) return std::nullopt;
    const Time& time = world().time();
    // Clip seconds per real second. With a rate of 2, a change 1 clip second ahead is 0.5 real
    // seconds away.
    const double rate = speed_ * s->speed * (use_unscaled_time ? 1.0 : time.time_scale());
    if (!(rate > 0)) return std::nullopt;
    std::optional<double> clip_seconds = clip_seconds_to_next_change(*s->clip, clip_time_);
    const double length = s->clip->length();
    for (const auto& t : controller_->transitions()) {
        if (t.to < 0 || (t.from != state_ && t.from != AnimatorTransition::any_state)) continue;
        if (t.from == AnimatorTransition::any_state && t.to == state_ && !t.can_transition_to_self) continue;
        if (!t.exit_time) {
            // Without an exit time only triggers and flags matter, and those change from outside,
            // so there is no later moment to predict: it is either now or not counted.
            if (conditions_hold(t)) return 0.0;
            continue;
        }
        // The exit time as a clip time of the current pass. With length 2, exit time 1.5 and no
        // loops done it is 3; after one loop it is 1. A coming exit time counts even if its
        // conditions do not hold yet.
        const double at = *t.exit_time * length - loops_ * length;
        if (at > clip_time_ + epsilon && (!clip_seconds || at - clip_time_ < *clip_seconds))
            clip_seconds = at - clip_time_;
        else if (at <= clip_time_ + epsilon && conditions_hold(t))
            return 0.0;
    }
    if (!clip_seconds) return std::nullopt;
    return *clip_seconds / rate;
}

// --- Parameters

void Animator::warn_once(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) world().log().warning(text);
}

void Animator::set_trigger(std::string_view name) {
    if (controller_ && !controller_->has_trigger(name))
        warn_once("trigger:" + std::string(name),
                  "Animator on '" + game_object().name() + "': no trigger '" + std::string(name) + "'");
    // Triggers form a set, so setting one twice before it is consumed still allows only one
    // transition.
    triggers_.emplace(name);
}

void Animator::reset_trigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::is_trigger_set(std::string_view name) const {
    return triggers_.contains(name);
}

void Animator::set_bool(std::string_view name, bool value) {
    if (controller_ && !controller_->has_bool(name))
        warn_once("bool:" + std::string(name),
                  "Animator on '" + game_object().name() + "': no flag '" + std::string(name) + "'");
    if (auto it = bools_.find(name); it != bools_.end())
        it->second = value;
    else
        bools_.emplace(std::string(name), value);
}

bool Animator::get_bool(std::string_view name) const {
    auto it = bools_.find(name);
    // A flag that was never set reads as false, so a condition waiting for false holds from the
    // start.
    return it != bools_.end() && it->second;
}

void Animator::set_speed(float speed) {
    // Negative, NaN and infinite speeds all become 0, which freezes playback; clips do not run
    // backwards.
    speed_ = std::isfinite(speed) && speed > 0 ? speed : 0;
}

// --- Playback

bool Animator::play(std::string_view name) {
    const int index = controller_ ? controller_->find_state(name) : -1;
    // Returns before generation_ is touched, so a failed play() inside an event handler does not
    // cut that frame's playback short.
    if (index < 0) {
        world().log().warning("Animator on '" + game_object().name() + "': no state '" + std::string(name) + "'");
        return false;
    }
    ++generation_;
    // play() may come before awake(), which then finds a state of 0 or more and keeps it.
    ensure_bound();
    enter(index);
    apply_pose();
    return true;
}

void Animator::reset() {
    ++generation_;
    triggers_.clear();
    bools_.clear();
    // The animator is already at its start, so a pending restart is dropped; a play() made after
    // this while disabled then survives the next enable.
    restart_on_enable_ = false;
    if (!controller_) return;
    ensure_bound();
    properties_.restore_rest(game_object(), world().log());
    start_initial_state();
}

const std::string& Animator::current_state() const {
    static const std::string none;
    const AnimatorState* s = controller_ ? controller_->state(state_) : nullptr;
    return s ? s->name : none;
}

double Animator::normalized_time() const {
    const AnimatorState* s = controller_ ? controller_->state(state_) : nullptr;
    const double length = s ? s->clip->length() : 0;
    // With length 2, one loop done and clip time 1 this is (2 + 1) / 2 = 1.5. A clip of no length
    // gives 1, so at_end() is met at once.
    return length > 0 ? (loops_ * length + clip_time_) / length : 1.0;
}

// Does not bump generation_, because the playback loop itself comes through here for transitions;
// play() bumps it on its own.
void Animator::enter(int state) {
    state_ = state;
    clip_time_ = 0;
    loops_ = 0;
    next_event_ = 0;
    properties_.enter_state(game_object(), state, world().log());
}

// A transition with no conditions always passes. Nothing is consumed here, so
// seconds_until_next_change() can ask without side effects.
bool Animator::conditions_hold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        if (c.kind == AnimatorCondition::Kind::Trigger ? !triggers_.contains(c.parameter)
                                                       : get_bool(c.parameter) != c.value)
            return false;
    }
    return true;
}

bool Animator::take_transition() {
    const auto& transitions = controller_->transitions();
    for (int pass = 0; pass < 2; ++pass) {
        const int from = pass == 0 ? AnimatorTransition::any_state : state_;
        for (const auto& t : transitions) {
            if (t.from != from || t.to < 0) continue;
            if (pass == 0 && t.to == state_ && !t.can_transition_to_self) continue;
            // The slack lets a position of 0.9999999999, left by rounding, count as having reached
            // 1.
            if (t.exit_time && normalized_time() + epsilon < *t.exit_time) continue;
            if (!conditions_hold(t)) continue;
            // Triggers are consumed only once every condition has held, so a transition that fails
            // on one flag leaves its triggers set for others.
            for (const auto& c : t.conditions)
                if (c.kind == AnimatorCondition::Kind::Trigger) reset_trigger(c.parameter);
            enter(t.to);
            return true;
        }
    }
    return false;
}

// The next clip time at which something can happen: the end of the pass,
// or an exit time of a transition out of this state.
double Animator::next_boundary(double length) const {
    double boundary = length;
    for (const auto& t : controller_->transitions()) {
        if (!t.exit_time || t.to < 0 || (t.from != state_ && t.from != AnimatorTransition::any_state)) continue;
        // With length 2 and exit time 1.25 the first pass gives 2.5, beyond its end, and the
        // second gives 0.5, where playback then stops to check the transition.
        const double at = *t.exit_time * length - loops_ * length;
        if (at > clip_time_ + epsilon && at < boundary) boundary = at;
    }
    return boundary;
}

void Animator::advance(double seconds, std::uint64_t generation) {
    double remaining = seconds;
    // The cap ends frames that would never settle, such as two states linked both ways by
    // transitions without conditions or exit times.
    for (int step = 0; step < max_steps_per_frame; ++step) {
        if (!fire_due_events(generation)) return;
        if (take_transition()) {
            if (!still_playing(generation)) return;
            continue;
        }
        const AnimatorState* s = controller_->state(state_);
        if (!s) return;
        const double length = s->clip->length();
        // Wrapping comes after events and transitions, so events at the very end fire and an exit
        // time of 1 is tested before the clip time returns to 0.
        if (s->clip->loop() && clip_time_ >= length) {
            clip_time_ = 0;
            ++loops_;
            next_event_ = 0;
            continue;
        }
        // Tested here and not in the loop header, so a frame that ends exactly on a boundary still
        // handles its events and transitions.
        if (remaining <= 0 || s->speed <= 0) return;
        // Play up to the next boundary, or to the end of the frame.
        const double available = remaining * s->speed;
        const double boundary = next_boundary(length);
        const double gap = std::max(0.0, boundary - clip_time_);
        const double played = std::min(available, gap);
        // Lands on the boundary itself instead of adding the gap, so rounding cannot leave the
        // clip just short of its length and miss the wrap.
        clip_time_ = available >= gap ? boundary : clip_time_ + available;
        // Converts back to unscaled-by-state seconds. With 0.5 remaining, state speed 2 and a gap
        // of 0.2, the gap costs 0.1 and 0.4 is left for the next step.
        remaining = available >= gap ? std::max(0.0, remaining - gap / s->speed) : 0;
        // The clip has ended and nothing leads on: the rest of the frame is idle.
        if (played <= 0 && remaining > 0 && !s->clip->loop()) return;
    }
    warn_once("steps", "Animator on '" + game_object().name() + "': more than " + std::to_string(max_steps_per_frame) +
                           " steps in one frame; the rest is skipped");
}

bool Animator::fire_due_events(std::uint64_t generation) {
    const AnimatorState* s = controller_->state(state_);
    if (!s) return false;
    // Held here: a handler may replace the controller that owns the clip.
    const std::shared_ptr<const AnimationClip> clip = s->clip;
    const auto& events = clip->events();
    while (next_event_ < events.size() && events[next_event_].time <= clip_time_ + epsilon) {
        // The name is copied and the index moved on before the call, since a handler may replace
        // the clip or set next_event_ back to 0 through play().
        const std::string name = events[next_event_++].name;
        dispatch(name);
        if (!still_playing(generation)) return false;
    }
    return true;
}

void Animator::dispatch(const std::string& name) {
    auto it = handlers_.find(name);
    if (it == handlers_.end() || it->second.empty()) {
        warn_once("event:" + name, "Animator on '" + game_object().name() + "': nothing bound to event '" + name + "'");
        return;
    }
    const auto calls = it->second;  // a handler may bind or clear handlers
    for (const auto& call : calls) {
        // Caught per call, so an exception does not escape into the playback loop. Handlers later
        // in the list run even if an earlier one changed the animator; that is checked after
        // dispatch() returns.
        try {
            call();
        } catch (const std::exception& e) {
            programmer_error(world().log(),
                             "Animator event '" + name + "' on '" + game_object().name() + "' failed: " + e.what());
        } catch (...) {
            programmer_error(world().log(), "Animator event '" + name + "' on '" + game_object().name() + "' failed");
        }
    }
}

void Animator::apply_pose() {
    const AnimatorState* s = controller_ ? controller_->state(state_) : nullptr;
    if (!s) return;
    // Keeps the clip alive through apply(), even if controller_ is replaced meanwhile.
    const std::shared_ptr<const AnimationClip> clip = s->clip;
    const double t = std::clamp(clip_time_, 0.0, static_cast<double>(clip->length()));
    properties_.apply(game_object(), state_, *clip, static_cast<float>(t), world().log());
}

bool Animator::still_playing(std::uint64_t generation) const {
    return generation == generation_ && is_active_and_enabled();
}

// --- Events

void Animator::on_event(std::string name, std::function<void()> handler) {
    // An empty function is dropped here, as calling it in dispatch() would throw.
    if (handler) handlers_[std::move(name)].push_back(std::move(handler));
}

void Animator::clear_event(std::string_view name) {
    // Removes every handler of the name. If done from a handler of that same event, the copy held
    // by dispatch() still runs to its end.
    if (auto it = handlers_.find(name); it != handlers_.end()) handlers_.erase(it);
}

}  // namespace engine
