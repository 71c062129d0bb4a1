// Vec2: a 2D vector of floats, its arithmetic, length, lerp and rotation.
#pragma once

#include <cmath>

namespace host {

// Holds two floats and combines them component by component, multiplication and division included.
// The compound operators go through the plain ones, so each rule is written once.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // The factor t is not clamped: from (0,0) to (10,0), 1.5 gives (15,0).
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Rotation by `degrees` counter-clockwise (y points up).
inline Vec2 Rotate(Vec2 v, float degrees) {
    // std::cos and std::sin take radians. Turning (1,0) by 90 degrees gives about (0,1).
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace host
