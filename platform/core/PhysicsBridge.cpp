/*
 * Keeps a physics body in step with each scene object whose collider was enabled. The first
 * collider creates the body, and later ones add boxes to it. A step pushes positions changed by
 * the game to the bodies, simulates, pulls moved dynamic bodies back and then delivers the
 * contacts. `synced` holds the last position both sides agreed on, which is how a move on either
 * side is noticed. Contacts name their objects by packed id, so those of vanished objects are
 * dropped.
 */
#include "platform/core/PhysicsBridge.h"

#include <algorithm>

#include "platform/core/BoxCollider2D.h"
#include "platform/core/Rigidbody2D.h"
#include "platform/core/World.h"

namespace engine {

PhysicsBridge::Body* PhysicsBridge::find(const GameObject& object) {
    auto it = bodies_.find(object.id().packed());
    return it == bodies_.end() ? nullptr : &it->second;
}

const PhysicsBridge::Body* PhysicsBridge::find(const GameObject& object) const {
    auto it = bodies_.find(object.id().packed());
    return it == bodies_.end() ? nullptr : &it->second;
}

void PhysicsBridge::add_collider(BoxCollider2D& collider) {
    GameObject& o = collider.game_object();
    Body* body = find(o);
    if (!body) {
        // Read only when the body is made; an object without a Rigidbody2D gets a static body with
        // no gravity.
        const auto* rb = o.get<Rigidbody2D>();
        BodyDef def;
        def.type = rb ? rb->type : BodyType::Static;
        def.position = o.world_position().xy();
        def.gravity_scale = rb ? rb->gravity_scale : 0;
        def.bullet = rb && rb->bullet;
        def.user_key = o.id().packed();
        BodyId id = physics_.create_body(def);
        if (!id) return;
        body = &bodies_.emplace(o.id().packed(), Body{id, &o, def.type, def.position, {}}).first->second;
    }
    // Enabling a collider again lands here and must not add a second box.
    if (std::find(body->colliders.begin(), body->colliders.end(), &collider) != body->colliders.end()) return;
    Vec2 scale = o.world_scale();
    BoxDef box;
    // A mirrored scale must not give a negative size: width 1 at scale -2 is 2. The offset keeps
    // its sign, so it mirrors with the object.
    box.size = {collider.size.x * std::abs(scale.x), collider.size.y * std::abs(scale.y)};
    box.offset = collider.offset * scale;
    box.sensor = collider.is_trigger;
    box.category = collider.category;
    box.mask = collider.mask;
    // The key is the collider's index in the list, which resize_collider() works out again, so the
    // list must keep its order. A failed add_box() leaves the list as it was, and the next box
    // takes the same key.
    box.shape_key = static_cast<std::uint32_t>(body->colliders.size());
    if (physics_.add_box(body->id, box)) body->colliders.push_back(&collider);
    physics_.set_enabled(body->id, o.active_in_hierarchy());
}

bool PhysicsBridge::resize_collider(const BoxCollider2D& collider) {
    const GameObject& o = collider.game_object();
    Body* body = find(o);
    if (!body) return false;
    auto it = std::find(body->colliders.begin(), body->colliders.end(), &collider);
    if (it == body->colliders.end()) return false;
    Vec2 scale = o.world_scale();
    Vec2 size{collider.size.x * std::abs(scale.x), collider.size.y * std::abs(scale.y)};
    auto key = static_cast<std::uint32_t>(it - body->colliders.begin());
    return physics_.resize_box(body->id, key, size, collider.offset * scale);
}

void PhysicsBridge::set_object_enabled(GameObject& object, bool enabled) {
    Body* body = find(object);
    if (!body) return;
    if (enabled) {
        // push_positions() skips inactive objects, so a move made while out of play is caught up
        // here.
        body->synced = object.world_position().xy();
        physics_.set_position(body->id, body->synced);
    }
    physics_.set_enabled(body->id, enabled);
    dispatch();  // ends of contacts of a body that left play
}

void PhysicsBridge::remove_object(GameObject& object) {
    auto it = bodies_.find(object.id().packed());
    if (it == bodies_.end()) return;
    physics_.destroy_body(it->second.id);
    // Erased before dispatch(), so handlers already find no body for this object.
    bodies_.erase(it);
    dispatch();
}

Vec2 PhysicsBridge::velocity(const GameObject& object) const {
    const Body* body = find(object);
    return body ? physics_.velocity(body->id) : Vec2{};
}

void PhysicsBridge::set_velocity(GameObject& object, Vec2 v) {
    if (Body* body = find(object)) physics_.set_velocity(body->id, v);
}

void PhysicsBridge::push_positions() {
    for (auto& [key, body] : bodies_) {
        GameObject* o = body.object.get();
        if (!o || !o->active_in_hierarchy()) continue;
        Vec2 p = o->world_position().xy();
        // Setting only what the game moved leaves the other bodies to the simulation.
        if (p != body.synced) {
            physics_.set_position(body.id, p);
            body.synced = p;
        }
    }
}

void PhysicsBridge::pull_positions() {
    for (auto& [key, body] : bodies_) {
        // Other body types only follow their objects.
        if (body.type != BodyType::Dynamic) continue;
        GameObject* o = body.object.get();
        if (!o || !o->active_in_hierarchy()) continue;
        Vec2 p = physics_.position(body.id);
        if (p == body.synced) continue;
        Vec3 w = o->world_position();
        o->set_world_position({p.x, p.y, w.z});
        body.synced = p;
    }
}

void PhysicsBridge::step(float dt) {
    push_positions();
    physics_.step(dt);
    pull_positions();
    // Last, so handlers see the positions after the step.
    dispatch();
}

void PhysicsBridge::dispatch() {
    for (const ContactEvent& e : physics_.take_events()) {
        GameObject* a = world_->find(ObjectId::unpack(e.key_a));
        GameObject* b = world_->find(ObjectId::unpack(e.key_b));
        if (!a || !b) continue;
        bool begin = e.kind == ContactEvent::Kind::Begin;
        auto deliver = [&](GameObject& self, GameObject& other, Vec2 normal) {
            ObjectHandle self_handle(&self);
            // Indexing, with the count read again each round, lets a handler add behaviours to
            // this object without breaking the loop.
            for (std::size_t i = 0; i < self.behaviour_count() && self_handle; ++i) {
                Behaviour* beh = self.behaviour(i);
                if (!beh->is_active_and_enabled()) continue;
                if (e.trigger) {
                    begin ? beh->on_trigger_enter(other) : beh->on_trigger_exit(other);
                } else {
                    Collision2D c{&other, e.point, normal, e.relative_velocity};
                    begin ? beh->on_collision_enter(c) : beh->on_collision_exit(c);
                }
            }
        };
        ObjectHandle hb(b);
        deliver(*a, *b, e.normal);
        // The normal is turned round for the second object: (0, 1) becomes (0, -1).
        if (hb && ObjectHandle(a)) deliver(*b, *a, e.normal * -1.0f);
    }
}

std::vector<GameObject*> PhysicsBridge::objects_at(Vec2 point) const {
    std::vector<std::uint64_t> keys;
    physics_.query_point(point, keys);
    std::vector<GameObject*> out;
    for (auto key : keys)
        if (GameObject* o = world_->find(ObjectId::unpack(key)); o && o->active_in_hierarchy()) out.push_back(o);
    return out;
}

GameObject* PhysicsBridge::top_object_at(Vec2 point) const {
    // The camera looks along +z from in front, so the smallest z is nearest.
    GameObject* best = nullptr;
    // Strictly less, so equal depths keep the first hit; with no hit the result is null.
    for (GameObject* o : objects_at(point))
        if (!best || o->world_position().z < best->world_position().z) best = o;
    return best;
}

}  // namespace engine
