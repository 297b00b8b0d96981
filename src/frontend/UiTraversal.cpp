/*
 * Turns the scene into a series of visits, each carrying the matrix and clip in force for one
 * object. A walk first gathers and sorts the outermost active canvases, then fits each one to the
 * output with its own Viewport and recurses through its objects, every level narrowing the clip
 * and extending the matrix it got from its parent. The canvas list is a static buffer reused
 * between walks and guarded only by a plain depth counter, so two threads must not walk at once.
 */
#include "frontend/UiTraversal.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/RectMask.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Quillfen::Frontend {

namespace {

// The search stops at the first canvas on a branch. A canvas nested below it is not listed:
// WalkObject reaches it as an ordinary object, under the outer canvas's viewport and sort order.
void FindTopCanvases(const Engine::SceneObject& object, std::vector<const Engine::Canvas*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Engine::Canvas>()) {
        out.push_back(canvas);
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) FindTopCanvases(*object.Child(i), out);
}

// The object's own rotation and, while a finger holds its button, the press scale, about its pivot.
Affine OwnTransform(const Engine::SceneObject& object) {
    // An object that has a canvas, outermost or nested, adds no rotation or press scale of its
    // own.
    if (object.GetComponent<Engine::Canvas>()) return {};
    float scale = 1;
    if (auto* button = object.GetComponent<Engine::Button>(); button && button->held && button->interactable)
        scale = button->pressedScale;
    const float rotation = object.Rect().rotation;
    if (rotation == 0 && scale == 1) return {};
    return Affine::About(Engine::Layout::ToCanvas(object, {0, 0}), rotation, scale);
}

// The pixels of the object's rectangle (their bounding box, when turned) within `outer`.
PixelRect ClipTo(const PixelRect& outer, const Engine::SceneObject& object, const Affine& toPixels) {
    const Engine::Rect r = Engine::Layout::CanvasRect(object);
    // The extremes start inverted so that the first corner replaces them. All four corners count,
    // because a turn or the upward y axis can make any of them the leftmost or topmost pixel.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Engine::Vec2 corner : {Engine::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
        const Engine::Vec2 p = toPixels.Apply(corner);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Rounding goes outwards to keep partly covered pixels: edges at 10.2 and 20.5 become 10 and
    // 21, a width of 11.
    const int left = std::max(outer.x, static_cast<int>(std::floor(x0)));
    const int top = std::max(outer.y, static_cast<int>(std::floor(y0)));
    const int right = std::min(outer.x + outer.w, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(outer.y + outer.h, static_cast<int>(std::ceil(y1)));
    // A mask wholly outside `outer` gives a size of zero, never a negative one: left 50 and right
    // 40 give width 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void WalkObject(const Engine::SceneObject& object, const Viewport& viewport, const Affine& parent,
                const PixelRect& parentClip, const UiTraversal::Visitor& visit) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    // The object's own turn works in canvas units, so it must apply before the parent's matrix,
    // which ends in pixels.
    const Affine mine = parent * OwnTransform(object);
    // A mask clips its own object as well as its children, and can only shrink the area it was
    // handed.
    const PixelRect clip = object.GetComponent<Engine::RectMask>() ? ClipTo(parentClip, object, mine) : parentClip;
    visit(VisitedObject{object, viewport, mine, clip});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkObject(*object.Child(i), viewport, mine, clip, visit);
}


// Sorted in place by an insertion sort, which keeps equal orders by age as stable_sort would,
// without its scratch buffer: a frame walks the scene without allocating.
void TopCanvasesInOrder(std::vector<const Engine::Canvas*>& canvases) {
    canvases.clear();
    for (const auto& root : Engine::Engine::Instance().Roots()) FindTopCanvases(*root, canvases);
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j]->sortOrder < canvases[j - 1]->sortOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
}

// The list of one walk; a walk started from inside a visitor gets one of its own.
struct CanvasList {
    // The outermost walk sees depth 0 and takes the shared buffer. A nested one must not, since
    // refilling that buffer would upset the loop still running over it.
    CanvasList() : list(s_depth++ == 0 ? s_shared : own) { TopCanvasesInOrder(list); }
    ~CanvasList() { --s_depth; }
    std::vector<const Engine::Canvas*> own;
    std::vector<const Engine::Canvas*>& list;
    static inline std::vector<const Engine::Canvas*> s_shared;
    static inline int s_depth = 0;
};

} // namespace

Engine::Vec2 UiTraversal::DesignSize() {
    const CanvasList canvases;
    for (const Engine::Canvas* canvas : canvases.list)
        if (canvas->referenceSize.x > 0 && canvas->referenceSize.y > 0) return canvas->referenceSize;
    return {0, 0};
}

void UiTraversal::Walk(int outputWidth, int outputHeight, const Visitor& visit, const CanvasVisitor& onCanvas) {
    const CanvasList canvases;
    // The list is complete before the first visit, so a top canvas added by a visitor waits for
    // the next walk.
    for (const Engine::Canvas* canvas : canvases.list) {
        const Viewport viewport(canvas->referenceSize, outputWidth, outputHeight);
        if (onCanvas) onCanvas(*canvas, viewport);
        WalkObject(canvas->Object(), viewport, viewport.PixelFromCanvas(), viewport.CanvasPixels(), visit);
    }
}

} // namespace Quillfen::Frontend
