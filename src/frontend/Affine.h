// A 2-D affine map (x' = a x + c y + e, y' = b x + d y + f): how a scene object's unrotated canvas
// rectangle lands on the output, with the rotations and press scales of it and its parents.
#pragma once

#include "engine/Math.h"

#include <cmath>
#include <optional>

namespace Quillfen::Frontend {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Engine::Vec2 Apply(Engine::Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This map after `inner`: first inner, then this.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
    }
    std::optional<Affine> Inverse() const {
        const float det = a * d - b * c;
        if (std::abs(det) < 1e-12f) return std::nullopt;
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine{ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
    }
    // True when the map only scales and moves, with y flipped (canvas y up to pixels y down):
    // such rectangles are drawn with plain blits.
    bool IsAxisAlignedFlipY() const { return b == 0 && c == 0 && a > 0 && d < 0; }

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise rotation by `degrees` and a scale, both about `pivot`.
    static Affine About(Engine::Vec2 pivot, float degrees, float scale) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r) * scale, sn = std::sin(r) * scale;
        return {cs, sn, -sn, cs, pivot.x - cs * pivot.x + sn * pivot.y, pivot.y - sn * pivot.x - cs * pivot.y};
    }
};

} // namespace Quillfen::Frontend
