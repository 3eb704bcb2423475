/*
 * Gives the tests a behaviour that turns its callbacks into text entries in a vector owned by the
 * test, plus the length of one frame at 60 a second. Comparing that vector checks both which
 * callbacks ran and in what order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace engine::test {

// Records every lifecycle step it receives as "name:step".
class Spy : public Behaviour {
public:
    Spy(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        // Noted before the hook runs, so whatever the hook causes appears after this entry.
        note("update");
        if (on_update) on_update();
    }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_trigger_enter(GameObject& o) override { note("trigger_enter " + o.name()); }
    void on_trigger_exit(GameObject& o) override { note("trigger_exit " + o.name()); }
    void on_collision_enter(const Collision2D& c) override { note("collision_enter " + c.other->name()); }
    void on_collision_exit(const Collision2D& c) override {
        // On exit the other object can be null, and then "?" stands in for its name.
        note("collision_exit " + (c.other ? c.other->name() : "?"));
    }
    void on_pointer_down() override { note("pointer_down"); }
    void on_pointer_up() override { note("pointer_up"); }
    void on_pointer_enter() override { note("pointer_enter"); }
    void on_pointer_exit() override { note("pointer_exit"); }

    // Optional extra work for each update; left empty, it is skipped.
    std::function<void()> on_update;

private:
    void note(const std::string& step) { log_.push_back(name_ + ":" + step); }
    // Held by reference, so the vector must outlive the spy, including its disable and destroy
    // entries.
    std::vector<std::string>& log_;
    std::string name_;
};

inline constexpr double frame = 1.0 / 60.0;

}  // namespace engine::test
