/*
 * Mirrors objects that have colliders as physics bodies, one body per object, found by the
 * object's packed id. Colliders add and remove boxes, the enabled Rigidbody2D sets the body's
 * type, and the object's activity switches the body on or off. A step pushes moved objects into
 * the physics, advances it, pulls dynamic bodies back and then delivers contact events. Changes
 * that can end contacts outside a step dispatch at once. Body::synced holds the position last
 * exchanged, which is how either side's movement is noticed.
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

namespace {

// The rigid body that shapes the object's body: enabled, not destroyed and
// not the one on its way out.
const Rigidbody2D* rigid_body_of(const GameObject& o, const Rigidbody2D* leaving = nullptr) {
    const auto* rb = o.get<Rigidbody2D>();
    return rb && rb != leaving && rb->enabled() ? rb : nullptr;
}

BoxDef box_of(const BoxCollider2D& collider, std::uint32_t key) {
    Vec2 scale = collider.game_object().world_scale();
    BoxDef box;
    // Size uses the absolute scale so a mirrored object keeps a positive extent, while the offset
    // keeps the sign and flips sides: size 2 and offset 1 at scale -3 give size 6 and offset -3.
    box.size = {collider.size.x * std::abs(scale.x), collider.size.y * std::abs(scale.y)};
    box.offset = collider.offset * scale;
    box.sensor = collider.is_trigger;
    box.category = collider.category;
    box.mask = collider.mask;
    box.shape_key = key;
    return box;
}

}  // namespace

const PhysicsBridge::Shape* PhysicsBridge::Body::shape_of(const BoxCollider2D& collider) const {
    auto it = std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.collider == &collider; });
    return it == shapes.end() ? nullptr : &*it;
}

bool PhysicsBridge::Body::has_key(std::uint32_t key) const {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.key == key; });
}

void PhysicsBridge::add_collider(BoxCollider2D& collider) {
    GameObject& o = collider.game_object();
    Body* body = find(o);
    // The object's first collider creates its body; later ones add boxes to it. With no usable
    // Rigidbody2D the body is static and without gravity.
    if (!body) {
        const Rigidbody2D* rb = rigid_body_of(o);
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
    // Adding a collider that already has a box changes nothing, so repeated calls do not stack
    // boxes.
    if (body->shape_of(collider)) return;
    const std::uint32_t key = body->next_key;
    if (physics_.add_box(body->id, box_of(collider, key))) {
        body->shapes.push_back({&collider, key});
        // Keys only move forward while the body lives, so a box taken off and put back gets a new
        // key and a begin event for the old box no longer matches.
        ++body->next_key;
    }
    physics_.set_enabled(body->id, o.active_in_hierarchy());
}

void PhysicsBridge::remove_collider(const BoxCollider2D& collider) {
    Body* body = find(collider.game_object());
    if (!body) return;
    const Shape* shape = body->shape_of(collider);
    if (!shape) return;
    // `shape` points into body->shapes, so its key is used before the erase below.
    physics_.remove_box(body->id, shape->key);
    std::erase_if(body->shapes, [&](const Shape& s) { return s.collider == &collider; });
    dispatch();  // exits of what touched the box
}

void PhysicsBridge::refresh_body_type(GameObject& object, const Rigidbody2D* leaving) {
    Body* body = find(object);
    if (!body) return;
    const Rigidbody2D* rb = rigid_body_of(object, leaving);
    const BodyType type = rb ? rb->type : BodyType::Static;
    if (!physics_.set_type(body->id, type, rb ? rb->gravity_scale : 0, rb && rb->bullet)) return;
    // Compared before the stored type is overwritten. A change of gravity or bullet alone
    // dispatches nothing.
    const bool changed = body->type != type;
    body->type = type;
    if (changed) dispatch();
}

bool PhysicsBridge::resize_collider(const BoxCollider2D& collider) {
    const GameObject& o = collider.game_object();
    Body* body = find(o);
    if (!body) return false;
    const Shape* shape = body->shape_of(collider);
    if (!shape) return false;
    // The box keeps its key through a resize, so contact events that name it still match.
    const BoxDef box = box_of(collider, shape->key);
    return physics_.resize_box(body->id, shape->key, box.size, box.offset);
}

// Colliders switched off or destroyed while the object was out of play
// leave before the body comes back.
void PhysicsBridge::drop_switched_off_colliders(Body& body) {
    // Walks backwards so that an erase shifts only entries already visited.
    for (std::size_t i = body.shapes.size(); i-- > 0;) {
        const BoxCollider2D& c = *body.shapes[i].collider;
        if (c.enabled() && !c.destroyed()) continue;
        physics_.remove_box(body.id, body.shapes[i].key);
        body.shapes.erase(body.shapes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void PhysicsBridge::set_object_enabled(GameObject& object, bool enabled) {
    Body* body = find(object);
    if (!body) return;
    if (enabled) {
        // The body is brought up to date before it is switched on: push_positions skips inactive
        // objects, so its position may be stale. Setting `synced` as well keeps the next push from
        // sending the same position again.
        drop_switched_off_colliders(*body);
        refresh_body_type(object);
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
    // The record goes before the dispatch, so pending begin events of this object fail
    // still_has_shapes, while exits are still delivered if the world finds both objects.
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
        // Only objects moved since the last exchange are sent. If the last pull stored x 5 and the
        // object now stands at 8, the body is set to 8; if it still stands at 5, the physics is
        // left alone.
        if (p != body.synced) {
            physics_.set_position(body.id, p);
            body.synced = p;
        }
    }
}

void PhysicsBridge::pull_positions() {
    for (auto& [key, body] : bodies_) {
        // Other body types follow their object and are not written back.
        if (body.type != BodyType::Dynamic) continue;
        GameObject* o = body.object.get();
        if (!o || !o->active_in_hierarchy()) continue;
        Vec2 p = physics_.position(body.id);
        if (p == body.synced) continue;
        // The physics knows only x and y, so the object's own z is carried over.
        Vec3 w = o->world_position();
        o->set_world_position({p.x, p.y, w.z});
        body.synced = p;
    }
}

void PhysicsBridge::step(float dt) {
    // Pushing first makes the step start from where the objects were placed, and dispatching last
    // lets handlers read the positions the step produced.
    push_positions();
    physics_.step(dt);
    pull_positions();
    dispatch();
}

void PhysicsBridge::dispatch() {
    for (const ContactEvent& e : physics_.take_events()) {
        GameObject* a = world_->find(ObjectId::unpack(e.key_a));
        GameObject* b = world_->find(ObjectId::unpack(e.key_b));
        if (!a || !b) continue;
        bool begin = e.kind == ContactEvent::Kind::Begin;
        // Exits skip this test, because the box that ended the contact may already be gone.
        if (begin && !still_has_shapes(e)) continue;  // a box taken off by an earlier notification
        auto deliver = [&](GameObject& self, GameObject& other, Vec2 normal) {
            ObjectHandle self_handle(&self);
            // The count and the handle are read again on every pass, since a handler may add
            // behaviours or cause the object to go.
            for (std::size_t i = 0; i < self.behaviour_count() && self_handle; ++i) {
                Behaviour* beh = self.behaviour(i);
                if (!beh->is_active_and_enabled()) continue;
                world_->guarded("a contact step", &self, [&] {
                    if (e.trigger) {
                        begin ? beh->on_trigger_enter(other) : beh->on_trigger_exit(other);
                    } else {
                        Collision2D c{&other, e.point, normal, e.relative_velocity};
                        begin ? beh->on_collision_enter(c) : beh->on_collision_exit(c);
                    }
                });
            }
        };
        ObjectHandle hb(b);
        deliver(*a, *b, e.normal);
        // The second side gets the normal turned round: (0, 1) for `a` is (0, -1) for `b`.
        if (hb && ObjectHandle(a)) deliver(*b, *a, e.normal * -1.0f);
    }
}

bool PhysicsBridge::still_has_shapes(const ContactEvent& e) const {
    auto has = [&](std::uint64_t key, std::uint32_t shape) {
        auto it = bodies_.find(key);
        return it != bodies_.end() && it->second.has_key(shape);
    };
    // Both boxes must still be there; a missing body counts as a missing box.
    return has(e.key_a, e.shape_a) && has(e.key_b, e.shape_b);
}

std::vector<GameObject*> PhysicsBridge::objects_at(Vec2 point) const {
    std::vector<std::uint64_t> keys;
    physics_.query_point(point, keys);
    std::vector<GameObject*> out;
    // Keys whose object is gone or inactive are passed over.
    for (auto key : keys)
        if (GameObject* o = world_->find(ObjectId::unpack(key)); o && o->active_in_hierarchy()) out.push_back(o);
    return out;
}

GameObject* PhysicsBridge::top_object_at(Vec2 point) const {
    // The camera looks along +z from in front, so the smallest z is nearest.
    GameObject* best = nullptr;
    // The strict comparison keeps the first object found when z is equal: depths 2, -1, -1 pick
    // the second. With nothing at the point the result is null.
    for (GameObject* o : objects_at(point))
        if (!best || o->world_position().z < best->world_position().z) best = o;
    return best;
}

}  // namespace engine
