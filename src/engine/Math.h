// Small value types of the canvas: points and colours.
#pragma once

namespace Quillfen::Engine {

// Plain values for canvas coordinates and colours, passed by copy. Vectors start at zero and a
// colour starts as opaque white; equality compares the floats exactly, so values that differ only
// by rounding are unequal.
struct Vec2 {
    float x = 0, y = 0;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend constexpr bool operator==(Color a, Color b) = default;
};

} // namespace Quillfen::Engine
