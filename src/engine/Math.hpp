#pragma once
// Small value types shared by the scene layer: world units, y grows downward.

#include <cmath>

namespace sprout::engine {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    double length() const { return std::hypot(x, y); }
};

// Axis-aligned box: position of the top-left corner and size.
struct Rect {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;

    constexpr double left() const { return x; }
    constexpr double right() const { return x + w; }
    constexpr double top() const { return y; }
    constexpr double bottom() const { return y + h; }
    constexpr Rect moved(Vec2 by) const { return {x + by.x, y + by.y, w, h}; }
    // Touching edges do not overlap, so two boxes side by side never pair.
    constexpr bool overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr bool operator==(const Rect&) const = default;
};

// RGBA with real components; tints multiply, and may leave 0..1 on purpose.
struct Color {
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

inline constexpr Color kWhite{1.0, 1.0, 1.0, 1.0};

}  // namespace sprout::engine
