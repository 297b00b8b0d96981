// Fits a design canvas into an output of some pixel size: uniform scale, centred, the rest
// letterboxed. Canvas units have y up; pixels have y down.
#pragma once

#include "engine/Math.h"
#include "frontend/Affine.h"

namespace Quillfen::Frontend {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Viewport {
public:
    Viewport() = default;
    Viewport(Engine::Vec2 canvasSize, int outputWidth, int outputHeight);

    float Scale() const { return _scale; }               // pixels per canvas unit
    PixelRect CanvasPixels() const { return _pixels; }   // where the canvas lies on the output
    Affine PixelFromCanvas() const { return _map; }
    Engine::Vec2 ToCanvas(Engine::Vec2 pixel) const;     // a pixel point in canvas units

private:
    float _scale = 1;
    PixelRect _pixels;
    Affine _map;
    Engine::Vec2 _canvasSize{0, 0};
};

} // namespace Quillfen::Frontend
