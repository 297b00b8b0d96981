#include "frontend/UiTraversal.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <vector>

namespace Quillfen::Frontend {

namespace {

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
    if (object.GetComponent<Engine::Canvas>()) return {};
    float scale = 1;
    if (auto* button = object.GetComponent<Engine::Button>(); button && button->held && button->interactable)
        scale = button->pressedScale;
    const float rotation = object.Rect().rotation;
    if (rotation == 0 && scale == 1) return {};
    return Affine::About(Engine::Layout::ToCanvas(object, {0, 0}), rotation, scale);
}

void WalkObject(const Engine::SceneObject& object, const Viewport& viewport, const Affine& parent,
                const UiTraversal::Visitor& visit) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    const Affine mine = parent * OwnTransform(object);
    visit(VisitedObject{object, viewport, mine});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkObject(*object.Child(i), viewport, mine, visit);
}


std::vector<const Engine::Canvas*> TopCanvasesInOrder() {
    std::vector<const Engine::Canvas*> canvases;
    for (const auto& root : Engine::Engine::Instance().Roots()) FindTopCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Engine::Canvas* l, const Engine::Canvas* r) { return l->sortOrder < r->sortOrder; });
    return canvases;
}

} // namespace

Engine::Vec2 UiTraversal::DesignSize() {
    for (const Engine::Canvas* canvas : TopCanvasesInOrder())
        if (canvas->referenceSize.x > 0 && canvas->referenceSize.y > 0) return canvas->referenceSize;
    return {0, 0};
}

void UiTraversal::Walk(int outputWidth, int outputHeight, const Visitor& visit, const CanvasVisitor& onCanvas) {
    for (const Engine::Canvas* canvas : TopCanvasesInOrder()) {
        const Viewport viewport(canvas->referenceSize, outputWidth, outputHeight);
        if (onCanvas) onCanvas(*canvas, viewport);
        WalkObject(canvas->Object(), viewport, viewport.PixelFromCanvas(), visit);
    }
}

} // namespace Quillfen::Frontend
