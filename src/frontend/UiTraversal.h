// Walks the drawable scene in drawing order: canvases by sort order (then by age), and below
// each canvas its active objects depth first, a parent before its children. Drawing and hit
// testing both use it, so what is seen on top is what takes the press, and what a RectMask
// clips away neither shows nor takes presses.
#pragma once

#include "frontend/Affine.h"
#include "frontend/Viewport.h"

#include <functional>

namespace Quillfen::Engine {
class SceneObject;
class Canvas;
} // namespace Quillfen::Engine

namespace Quillfen::Frontend {

struct VisitedObject {
    const Engine::SceneObject& object;
    const Viewport& viewport;   // of the object's canvas
    Affine pixelFromCanvas;     // the object's unrotated canvas coordinates to output pixels
    PixelRect clip;             // the output pixels it may cover: its canvas within every mask above it
};

class UiTraversal {
public:
    UiTraversal() = delete;
    using Visitor = std::function<void(const VisitedObject&)>;
    // Called once per top canvas before its objects, so the drawer can clip to it.
    using CanvasVisitor = std::function<void(const Engine::Canvas&, const Viewport&)>;

    static void Walk(int outputWidth, int outputHeight, const Visitor& visit, const CanvasVisitor& onCanvas = {});
    // The size of the first top canvas in drawing order (the UI root's, whose template declares
    // the design size), or {0, 0} while there is none.
    static Engine::Vec2 DesignSize();
};

} // namespace Quillfen::Frontend
