#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Behaviour;
class GameObject;

// Which clock a wait counts: scaled game time stops while the game is
// paused (time scale 0); real time does not.
enum class TimeClock { Scaled, Real };

// How a scheduled call ends early. A delayed call lives until it runs or its
// owner is destroyed; a routine also stops when its owner's object leaves
// play (is deactivated), as timed routines do.
enum class CallKind { Delayed, Routine };

struct TimerId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TimerId&) const = default;
};

// "After this long, on this clock, call this." Chained calls make routines
// with several waits.
class Scheduler {
public:
    TimerId after(Behaviour& owner, double seconds, TimeClock clock, std::function<void()> call,
                  CallKind kind = CallKind::Delayed);
    void cancel(TimerId id);
    void cancel_all(const Behaviour& owner);
    // Ends the routines of every behaviour on `object` (it left play).
    void stop_routines(const GameObject& object);
    bool is_pending(TimerId id) const;
    std::size_t pending_count() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    // Runs every call that is due at these clock readings, earliest first,
    // each through `run` when given (the world guards them). Calls scheduled
    // while running wait for the next run.
    using Runner = std::function<void(const Behaviour& owner, const std::function<void()>& call)>;
    void run_due(double scaled_now, double real_now, const Runner& run = {});
    // Real seconds from these clock readings until the next call comes due,
    // with scaled time running at `time_scale` (so at 0 no scaled call ever
    // does); nothing when no call is waiting.
    std::optional<double> seconds_until_next_due(double scaled_now, double real_now, double time_scale) const;
    // Clock readings used for new calls; the world keeps them current.
    void set_now(double scaled_now, double real_now) {
        scaled_now_ = scaled_now;
        real_now_ = real_now;
    }

private:
    struct Entry {
        TimerId id;
        ObjectHandle owner_object;
        const Behaviour* owner;
        double due;
        TimeClock clock;
        CallKind kind;
        std::function<void()> call;
    };
    bool owner_alive(const Entry& e) const;
    template <class Pred>
    void skip_running_where(Pred pred);

    std::vector<Entry> entries_;
    std::vector<Entry> running_due_;  // the calls of the run under way, in due order
    std::unordered_set<std::uint64_t> cancelled_while_running_;
    bool running_ = false;
    std::uint64_t next_id_ = 1;
    double scaled_now_ = 0, real_now_ = 0;
};

}  // namespace engine
