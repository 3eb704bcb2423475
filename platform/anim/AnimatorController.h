#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

// A state of an animator: a name and the clip it plays.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // never null (an empty clip when none was given)
    float speed = 1;                            // on top of the animator's own speed
};

// What a transition waits for: a trigger to be set, or a flag to hold a
// value.
struct AnimatorCondition {
    enum class Kind { Trigger, Bool };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool value = true;  // for Bool
};

// A way from one state (or from any state) to another. It is taken when
// all its conditions hold and, if it has an exit time, once the state has
// played that far (in lengths of its clip: 1 is the end of the first pass).
// Taking it consumes the triggers it tested.
struct AnimatorTransition {
    static constexpr int any_state = -1;
    static constexpr int missing_state = -2;
    int from = any_state;    // missing_state: the source named in `from_name` does not exist
    int to = missing_state;  // missing_state: the destination named in `to_name` does not exist
    std::string from_name, to_name;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exit_time;
    // A transition from any state skips its own destination unless this is set
    // (so a flag condition does not restart the state every frame).
    bool can_transition_to_self = false;

    AnimatorTransition& on_trigger(std::string trigger);
    AnimatorTransition& when_bool(std::string flag, bool value);
    AnimatorTransition& at_end() { return after(1.0f); }
    AnimatorTransition& after(float normalized_time);
    AnimatorTransition& to_self(bool allowed = true) {
        can_transition_to_self = allowed;
        return *this;
    }
};

// The state machine an animator runs: states, the initial state, and the
// transitions between them. Controllers are content, built once and shared.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->add_state("Idle", idle);
//   c->add_state("Hurt", hurt);
//   c->add_transition("Idle", "Hurt").on_trigger("Hurt");
//   c->add_transition("Hurt", "Idle").at_end();
class AnimatorController {
public:
    // The first state added is the initial state. Adding a name again
    // replaces that state's clip.
    AnimatorController& add_state(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                                  float speed = 1);
    // False (and no change) when there is no such state.
    bool set_initial_state(std::string_view name);

    // References stay valid while more transitions are added. A transition
    // naming a state that does not exist yet is kept, and is never taken
    // unless that state is added later.
    AnimatorTransition& add_transition(std::string_view from, std::string_view to);
    AnimatorTransition& add_any_state_transition(std::string_view to);

    // Parameters no transition tests, declared so that setting them is not
    // reported as a mistake.
    void declare_trigger(std::string name) { triggers_.insert(std::move(name)); }
    void declare_bool(std::string name) { bools_.insert(std::move(name)); }

    int find_state(std::string_view name) const;
    const AnimatorState* state(int index) const;
    std::size_t state_count() const { return states_.size(); }
    int initial_state() const { return states_.empty() ? -1 : initial_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

    // Triggers and flags the transitions test, plus the declared ones.
    bool has_trigger(std::string_view name) const;
    bool has_bool(std::string_view name) const;

private:
    bool tested(AnimatorCondition::Kind kind, std::string_view name) const;

    std::vector<AnimatorState> states_;
    int initial_ = 0;
    std::deque<AnimatorTransition> transitions_;
    std::set<std::string, std::less<>> triggers_, bools_;
};

}  // namespace engine
