#pragma once
#include <optional>

#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

namespace engine {

class GameObject;
class World;

// What a behaviour learns about a solid contact.
struct Collision2D {
    ObjectHandle other;
    Vec2 point;
    Vec2 normal;
    Vec2 relative_velocity;
};

// A component on a scene object. Every hook does nothing by default; the
// world calls them in the order the frame lays down (see World::tick).
class Behaviour {
public:
    virtual ~Behaviour() = default;
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    GameObject& game_object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an object that is active in the scene, and not destroyed.
    bool is_active_and_enabled() const;
    bool destroyed() const { return destroyed_; }

    // Lifecycle.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    // Physics, delivered after the step in which they happened.
    virtual void on_collision_enter(const Collision2D&) {}
    virtual void on_collision_exit(const Collision2D&) {}
    virtual void on_trigger_enter(GameObject& /*other*/) {}
    virtual void on_trigger_exit(GameObject& /*other*/) {}

    // Pointer over this object's collider (the mouse, or the first touch).
    virtual void on_pointer_enter() {}
    virtual void on_pointer_over() {}
    virtual void on_pointer_exit() {}
    virtual void on_pointer_down() {}
    virtual void on_pointer_up() {}

    // For a behaviour that changes the picture by itself now and then (a
    // slow drift, a breathing pose): the real seconds until its next change
    // shows, 0 while it is changing, nothing when none is coming. The loop
    // rests until then instead of drawing frames that show nothing new;
    // behaviours that do not say are found out by the picture changing.
    virtual std::optional<double> seconds_until_next_change() const { return std::nullopt; }

private:
    friend class GameObject;
    friend class World;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enable_delivered_ = false;  // on_enable ran and on_disable has not yet
    bool started_ = false;
    bool start_pending_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
