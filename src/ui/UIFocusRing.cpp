#include "ui/UIFocusRing.h"

#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "ui/UIKeyFocus.h"

namespace Quillfen {

void UIFocusRing::Awake() {
    _outset = Object().Rect().sizeDelta;
    Place(nullptr);
}

void UIFocusRing::LateUpdate(float) { UIKeyFocus::PlaceRing(); }

void UIFocusRing::Place(const Engine::Button* button) {
    // Hidden by its image, not by deactivating the node, so that LateUpdate keeps coming.
    auto* image = Object().GetComponent<Engine::Image>();
    if (image) image->SetEnabled(button != nullptr);
    if (!button) return;
    const Engine::Rect r = Engine::Layout::CanvasRect(button->Object());
    Engine::RectTransform& rt = Object().Rect();
    rt.anchorMin = rt.anchorMax = {0, 0};   // the canvas's corner: its rectangles' own frame
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = r.Center();
    rt.sizeDelta = {r.w + _outset.x, r.h + _outset.y};
    rt.scale = {1, 1};
    rt.rotation = 0;
}

} // namespace Quillfen
