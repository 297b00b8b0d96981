/*
 * Turns anchored rectangles into canvas coordinates by walking from an object up through its
 * parents. LocalSize works down from the nearest canvas or root to find a size, and ToCanvas
 * carries a point up one pivot frame at a time, asking LocalSize for the parent's size at each
 * step. CanvasRect combines the two for a pair of corners. While a StillScene lives, sizes are
 * kept on the objects themselves, stamped with that scene's number.
 */
#include "engine/Layout.h"

#include "engine/Canvas.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cstdint>

namespace Quillfen::Engine {

Canvas* Layout::CanvasOf(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent())
        if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

namespace {
std::uint64_t s_stillScenes = 0;   // a count, so that no object keeps a size from an earlier one
int s_stillDepth = 0;
std::uint64_t s_stillScene = 0;    // the one living, or 0
} // namespace

// Only the outermost scene takes a new number, so nested ones go on using the sizes already
// stamped.
Layout::StillScene::StillScene() {
    if (s_stillDepth++ == 0) s_stillScene = ++s_stillScenes;
}

Layout::StillScene::~StillScene() {
    if (--s_stillDepth == 0) s_stillScene = 0;
}

Vec2 Layout::LocalSize(const SceneObject& object) {
    if (s_stillScene != 0 && object._sizeOfScene == s_stillScene) return object._size;
    Vec2 size;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        size = canvas->referenceSize;
    } else if (!object.Parent()) {
        size = object.Rect().sizeDelta;
    } else {
        const RectTransform& rt = object.Rect();
        const Vec2 parent = LocalSize(*object.Parent());
        // With a parent 800 wide, anchors 0.25 to 0.75 and a sizeDelta of -20, the width is 0.5 *
        // 800 - 20 = 380.
        size = {(rt.anchorMax.x - rt.anchorMin.x) * parent.x + rt.sizeDelta.x,
                (rt.anchorMax.y - rt.anchorMin.y) * parent.y + rt.sizeDelta.y};
    }
    object._size = size;
    // Outside a StillScene the stamp is 0, which the check at the top does not accept, so such a
    // size is never reused.
    object._sizeOfScene = s_stillScene;
    return size;
}

Vec2 Layout::ToCanvas(const SceneObject& object, Vec2 local) {
    if (auto* canvas = object.GetComponent<Canvas>()) {
        // The canvas frame has its origin at the canvas centre.
        return {local.x + canvas->referenceSize.x / 2, local.y + canvas->referenceSize.y / 2};
    }
    const RectTransform& rt = object.Rect();
    const Vec2 scaled{local.x * rt.scale.x, local.y * rt.scale.y};
    // Without a parent there is no rectangle to anchor to, so the anchors are left out.
    if (!object.Parent()) return scaled + rt.anchoredPosition;
    const SceneObject& parent = *object.Parent();
    const Vec2 parentSize = LocalSize(parent);
    const Vec2 parentPivot = parent.GetComponent<Canvas>() ? Vec2{0.5f, 0.5f} : parent.Rect().pivot;
    // The anchor reference point: the pivot's share of the anchor span, in the parent's pivot frame.
    const Vec2 anchor{(rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x - parentPivot.x) * parentSize.x,
                      (rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y - parentPivot.y) * parentSize.y};
    // The point is now in the parent's pivot frame, and the recursion ends at a canvas or a root.
    return ToCanvas(parent, anchor + rt.anchoredPosition + scaled);
}

Vec2 Layout::CanvasScale(const SceneObject& object) {
    Vec2 scale{1, 1};
    for (const SceneObject* at = &object; at && !at->GetComponent<Canvas>(); at = at->Parent()) {
        scale.x *= at->Rect().scale.x;
        scale.y *= at->Rect().scale.y;
    }
    return scale;
}

Rect Layout::CanvasRect(const SceneObject& object) {
    const Vec2 size = LocalSize(object);
    const Vec2 pivot = object.GetComponent<Canvas>() ? Vec2{0.5f, 0.5f} : object.Rect().pivot;
    const Vec2 a = ToCanvas(object, {-pivot.x * size.x, -pivot.y * size.y});
    const Vec2 b = ToCanvas(object, {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y});
    // A negative scale swaps the corners; taking the minimum and the absolute difference keeps the
    // width and height from going negative, as Rect::Contains needs.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 Layout::CanvasCentred(const SceneObject& object, Vec2 canvasPoint) {
    const Canvas* canvas = CanvasOf(object);
    const Vec2 size = canvas ? canvas->referenceSize : Vec2{0, 0};   // under no canvas: the origin is the centre
    return {canvasPoint.x - size.x / 2, canvasPoint.y - size.y / 2};
}

} // namespace Quillfen::Engine
