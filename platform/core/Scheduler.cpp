/*
 * Keeps calls that wait for a moment on the scaled or the real clock, and runs those whose moment
 * has come. New calls go into entries_; run_due moves the due ones into running_due_ and calls
 * them from there, so entries_ is free to change meanwhile. New waits count from the clock
 * readings last given to set_now or run_due.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

TimerId Scheduler::after(Behaviour& owner, double seconds, TimeClock clock, std::function<void()> call, CallKind kind) {
    TimerId id{next_id_++};
    double now = clock == TimeClock::Scaled ? scaled_now_ : real_now_;
    // The due time is absolute: 2 seconds asked at reading 10 come due at 12. A negative wait
    // counts as 0.
    entries_.push_back(
        {id, ObjectHandle(&owner.game_object()), &owner, now + std::max(0.0, seconds), clock, kind, std::move(call)});
    return id;
}

void Scheduler::cancel(TimerId id) {
    std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
    // The call may already have moved to running_due_, out of reach of the erase above; its id
    // makes the loop in run_due pass it over.
    if (running_) cancelled_while_running_.insert(id.value);
}

void Scheduler::cancel_all(const Behaviour& owner) {
    skip_running_where([&](const Entry& e) { return e.owner == &owner; });
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

void Scheduler::stop_routines(const GameObject& object) {
    auto stops = [&](const Entry& e) { return e.kind == CallKind::Routine && e.owner_object.id() == object.id(); };
    skip_running_where(stops);
    std::erase_if(entries_, stops);
}

// Calls already taken out as due in the run under way are skipped when
// their turn comes.
template <class Pred>
void Scheduler::skip_running_where(Pred pred) {
    if (!running_) return;
    for (const auto& e : running_due_)
        if (pred(e)) cancelled_while_running_.insert(e.id.value);
}

bool Scheduler::is_pending(TimerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
}

// An object destroyed during this frame is only marked until the frame ends;
// its calls must not run meanwhile.
bool Scheduler::owner_alive(const Entry& e) const {
    const GameObject* object = e.owner_object.get();
    // The order matters: the behaviour goes with its object, so the owner pointer is followed only
    // after the handle has resolved.
    return object != nullptr && !object->destroyed() && !e.owner->destroyed();
}

void Scheduler::run_due(double scaled_now, double real_now, const Runner& run) {
    set_now(scaled_now, real_now);
    std::erase_if(entries_, [&](const Entry& e) { return !owner_alive(e); });
    auto is_due = [&](const Entry& e) { return e.due <= (e.clock == TimeClock::Scaled ? scaled_now : real_now); };
    // The partition and the sort are both stable, so calls with equal due times run in the order
    // they were scheduled.
    auto first_due =
        std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return !is_due(e); });
    if (first_due == entries_.end()) return;
    running_due_.assign(std::make_move_iterator(first_due), std::make_move_iterator(entries_.end()));
    entries_.erase(first_due, entries_.end());
    std::stable_sort(running_due_.begin(), running_due_.end(),
                     [](const Entry& a, const Entry& b) { return a.due < b.due; });

    running_ = true;
    for (const Entry& e : running_due_) {
        if (cancelled_while_running_.count(e.id.value) || !owner_alive(e)) continue;
        if (run)
            run(*e.owner, e.call);
        else
            e.call();
    }
    running_ = false;
    running_due_.clear();
    cancelled_while_running_.clear();
}

// Scaled waits are turned into real seconds: due at 10, read at 8 with a scale of 0.5, gives 4. An
// overdue call gives 0.
std::optional<double> Scheduler::seconds_until_next_due(double scaled_now, double real_now, double time_scale) const {
    std::optional<double> next;
    for (const Entry& e : entries_) {
        double wait;
        if (e.clock == TimeClock::Real)
            wait = e.due - real_now;
        else if (time_scale > 0)
            wait = (e.due - scaled_now) / time_scale;
        else
            continue;
        if (!next || wait < *next) next = std::max(0.0, wait);
    }
    return next;
}

}  // namespace engine
