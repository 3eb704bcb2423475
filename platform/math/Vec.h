/*
 * Float vectors in two and three dimensions with component-wise arithmetic, plus helpers that
 * blend, measure and step between points. Everything is passed by value, and a Vec2 converts to a
 * Vec3 with z at 0, so the Vec3 helpers take both.
 */
#pragma once
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Exact comparison without a tolerance, so results of rounded arithmetic may differ.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// `t` is not clamped: from 0 to 10, a `t` of 1.5 gives 15.
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

// Moves `from` towards `to` by at most `max_step`, never overshooting.
inline Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
    Vec3 d = to - from;
    float len = d.length();
    // The zero test also guards the division below when `max_step` is negative. Going from 0 to 10
    // with a step of 4 scales `d` by 0.4.
    if (len <= max_step || len == 0.0f) return to;
    return from + d * (max_step / len);
}

}  // namespace engine
