/*
 * Computes the fit once, when a viewport is built, and keeps it as a scale, a pixel rectangle and
 * an affine map, which ToCanvas inverts.
 */
#include "frontend/Viewport.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Frontend {

Viewport::Viewport(Engine::Vec2 canvasSize, int outputWidth, int outputHeight) : _canvasSize(canvasSize) {
    // An empty canvas or output leaves the defaults, so _scale stays 1 and ToCanvas still has a
    // divisor.
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || outputWidth <= 0 || outputHeight <= 0) return;
    // The smaller ratio makes both sides fit: 100x50 into 400x300 gives min(4, 6) = 4, a 400x200
    // picture with top 50.
    _scale = std::min(static_cast<float>(outputWidth) / canvasSize.x, static_cast<float>(outputHeight) / canvasSize.y);
    const float w = canvasSize.x * _scale, h = canvasSize.y * _scale;
    const float left = std::floor((static_cast<float>(outputWidth) - w) / 2);
    const float top = std::floor((static_cast<float>(outputHeight) - h) / 2);
    _pixels = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::lround(w)),
               static_cast<int>(std::lround(h))};
    // x' = left + x * scale;  y' = top + (height - y) * scale
    _map = {_scale, 0, 0, -_scale, left, top + h};
}

Engine::Vec2 Viewport::ToCanvas(Engine::Vec2 pixel) const {
    return {(pixel.x - _map.e) / _scale, (_map.f - pixel.y) / _scale};
}

} // namespace Quillfen::Frontend
