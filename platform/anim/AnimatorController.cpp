/*
 * Builds the table of states and transitions that an Animator reads while playing. States are
 * referred to by their index in states_; none is ever removed or moved to another index, so an
 * index stays valid once given out. Transitions keep names beside their indices, which lets
 * add_state() fill in ends that were unknown when the transition was added.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

namespace engine {

// Conditions add up and all must hold. Returning the transition itself lets chained calls edit the
// one stored in the controller.
AnimatorTransition& AnimatorTransition::on_trigger(std::string trigger) {
    conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(trigger), true});
    return *this;
}

AnimatorTransition& AnimatorTransition::when_bool(std::string flag, bool value) {
    conditions.push_back({AnimatorCondition::Kind::Bool, std::move(flag), value});
    return *this;
}

AnimatorTransition& AnimatorTransition::after(float normalized_time) {
    // Bad or negative values become an exit time of 0, which is met at once. On a clip that does
    // not loop, values above 1 are never reached, as its time stops at the end.
    exit_time = std::isfinite(normalized_time) && normalized_time > 0 ? normalized_time : 0.0f;
    return *this;
}

AnimatorController& AnimatorController::add_state(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                  float speed) {
    // Guarantees a clip in every state, so the animator can use it without a null check.
    if (!clip) clip = std::make_shared<const AnimationClip>(name);
    if (!std::isfinite(speed) || speed < 0) speed = 0;
    // Replacing in place keeps the index, so transitions and the initial state still point at it.
    if (int existing = find_state(name); existing >= 0) {
        states_[static_cast<std::size_t>(existing)].clip = std::move(clip);
        states_[static_cast<std::size_t>(existing)].speed = speed;
        return *this;
    }
    // The name is copied, not moved, because the loop below still compares against it.
    states_.push_back({name, std::move(clip), speed});
    // Transitions added before their states existed find them now.
    const int index = static_cast<int>(states_.size() - 1);
    for (auto& t : transitions_) {
        if (t.to == AnimatorTransition::missing_state && t.to_name == name) t.to = index;
        if (t.from == AnimatorTransition::missing_state && t.from_name == name) t.from = index;
    }
    return *this;
}

bool AnimatorController::set_initial_state(std::string_view name) {
    // The state must already have been added; unlike transitions, an unknown name is not
    // remembered.
    const int index = find_state(name);
    if (index < 0) return false;
    initial_ = index;
    return true;
}

AnimatorTransition& AnimatorController::add_transition(std::string_view from, std::string_view to) {
    AnimatorTransition t;
    // An unknown source must not fall back to "any state".
    const int source = find_state(from);
    const int destination = find_state(to);
    // find_state() gives -1 for an unknown name, the same number as any_state, so it is changed to
    // -2 here.
    t.from = source >= 0 ? source : AnimatorTransition::missing_state;
    t.to = destination >= 0 ? destination : AnimatorTransition::missing_state;
    t.from_name = std::string(from);
    t.to_name = std::string(to);
    // A deque does not move its elements on push_back, which keeps earlier returned references
    // usable.
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::add_any_state_transition(std::string_view to) {
    AnimatorTransition t;
    const int destination = find_state(to);
    t.from = AnimatorTransition::any_state;
    t.to = destination >= 0 ? destination : AnimatorTransition::missing_state;
    t.to_name = std::string(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int AnimatorController::find_state(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Any index out of range, -1 included, gives null. The pointer is into a vector, so adding a state
// can invalidate it.
const AnimatorState* AnimatorController::state(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= states_.size()) return nullptr;
    return &states_[static_cast<std::size_t>(index)];
}

// Searches the transitions on each call because conditions are added through references after a
// transition is stored. The kind must match too: a name tested as a trigger is not thereby known
// as a flag.
bool AnimatorController::tested(AnimatorCondition::Kind kind, std::string_view name) const {
    for (const auto& t : transitions_)
        for (const auto& c : t.conditions)
            if (c.kind == kind && c.parameter == name) return true;
    return false;
}

bool AnimatorController::has_trigger(std::string_view name) const {
    return triggers_.contains(name) || tested(AnimatorCondition::Kind::Trigger, name);
}

bool AnimatorController::has_bool(std::string_view name) const {
    return bools_.contains(name) || tested(AnimatorCondition::Kind::Bool, name);
}

}  // namespace engine
