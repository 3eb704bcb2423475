#pragma once
#include <box2d/box2d.h>

#include <utility>

#include "platform/math/Vec.h"

// Small bridges between our types and Box2D's, for the physics layer only.
namespace engine::box2d_glue {

inline b2Vec2 to_b2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 to_vec(b2Vec2 v) {
    return {v.x, v.y};
}

// The box of a fixture's shape placed at `xf`.
inline b2AABB shape_aabb(const b2Fixture& fixture, const b2Transform& xf) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, xf, 0);
    return box;
}

// Calls `visit(b2Fixture&)` for every enabled fixture whose broad-phase box
// overlaps `box`.
template <class Visit>
void query_aabb(const b2World& world, const b2AABB& box, Visit visit) {
    struct Callback final : b2QueryCallback {
        explicit Callback(Visit& v) : visit(v) {}
        bool ReportFixture(b2Fixture* fixture) override {
            visit(*fixture);
            return true;
        }
        Visit& visit;
    } callback(visit);
    world.QueryAABB(&callback, box);
}

// Where a body stands at the start (0) or end (1) of a sweep.
inline b2Transform sweep_transform(const b2Sweep& sweep, float beta) {
    b2Transform xf;
    sweep.GetTransform(&xf, beta);
    return xf;
}

}  // namespace engine::box2d_glue
