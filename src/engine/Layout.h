// Where a scene object lies on its canvas, from the anchored layout of its RectTransform and
// those of its parents. Rotation is left to drawing; scale is applied about each pivot.
#pragma once

#include "engine/Math.h"

namespace Quillfen::Engine {

class SceneObject;
class Canvas;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;   // canvas units, (x, y) the bottom-left corner
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

class Layout {
public:
    Layout() = delete;
    static Canvas* CanvasOf(const SceneObject& object);          // nearest Canvas on the object or above
    static Vec2 LocalSize(const SceneObject& object);            // unscaled size of its rectangle
    static Rect CanvasRect(const SceneObject& object);           // its rectangle on the canvas
    static Vec2 CanvasScale(const SceneObject& object);          // product of the scales down to it
    static Vec2 ToCanvas(const SceneObject& object, Vec2 local); // a point of its pivot frame, on the canvas
    // A canvas point in the frame whose origin is the canvas centre (the coordinates effects fly in).
    static Vec2 CanvasCentred(const SceneObject& object, Vec2 canvasPoint);

    // While one lives, each object's size is worked out once and kept: for a walk over a scene
    // whose rectangles do not change meanwhile (the drawing), which otherwise works out every
    // parent's size again for each point of each child. Nested ones share the outermost.
    class StillScene {
    public:
        StillScene();
        ~StillScene();
        StillScene(const StillScene&) = delete;
        StillScene& operator=(const StillScene&) = delete;
    };
};

} // namespace Quillfen::Engine
