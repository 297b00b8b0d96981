/*
 * Turns pointer positions in pixels into button presses, drags and scrolls on scene objects. Down
 * finds the target and may arm both a button and a drag target; Move decides between them by the
 * distance travelled, and Up presses the button only if no drag began. Cancel ends whichever is
 * under way, and both Down and Up go through it. Wheel finds its own target and leaves the
 * gesture's state alone.
 */
#include "frontend/PointerInput.h"

#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "frontend/UiTraversal.h"

#include <cmath>

namespace Quillfen::Frontend {

namespace {

// Interactability is not asked here: a button that is not interactable still takes the hit,
// covering what lies below it, and Down then declines to press it.
bool TakesPresses(const Engine::SceneObject& object) {
    if (auto* button = object.GetComponent<Engine::Button>(); button && button->Enabled() && !button->hidden) return true;
    auto* image = object.GetComponent<Engine::Image>();
    return image && image->Enabled() && image->raycastTarget;
}

// The right and bottom edges are excluded, so two rectangles side by side never both claim a
// pixel.
bool Inside(const PixelRect& r, Engine::Vec2 pixel) {
    return pixel.x >= static_cast<float>(r.x) && pixel.x < static_cast<float>(r.x + r.w) &&
           pixel.y >= static_cast<float>(r.y) && pixel.y < static_cast<float>(r.y + r.h);
}

} // namespace

PointerInput::Hit PointerInput::HitAt(int width, int height, Engine::Vec2 pixel) {
    Hit top;
    UiTraversal::Walk(width, height, [&](const VisitedObject& v) {
        if (!TakesPresses(v.object) || !Inside(v.clip, pixel)) return;
        // The clip is tested in pixels but the object's rectangle in canvas units, so the pixel is
        // mapped back. A transform without an inverse cannot be hit. Each later match replaces the
        // earlier one, so the last visited wins.
        const auto inverse = v.pixelFromCanvas.Inverse();
        if (inverse && Engine::Layout::CanvasRect(v.object).Contains(inverse->Apply(pixel))) top = {&v.object, v.viewport};
    });
    return top;
}

const Engine::SceneObject* PointerInput::TargetAt(int width, int height, Engine::Vec2 pixel) {
    return HitAt(width, height, pixel).target;
}

// Climbs from the target through its parents, so a press on a picture inside a button counts for
// that button.
Engine::Button* PointerInput::ButtonOf(const Engine::SceneObject* target) {
    for (const Engine::SceneObject* at = target; at; at = at->Parent())
        if (auto* button = at->GetComponent<Engine::Button>(); button && button->Enabled() && !button->hidden) return button;
    return nullptr;
}

Engine::DragTarget* PointerInput::DragTargetOf(const Engine::SceneObject* target) {
    for (const Engine::SceneObject* at = target; at; at = at->Parent())
        if (auto* drag = at->GetComponent<Engine::DragTarget>(); drag && drag->Enabled()) return drag;
    return nullptr;
}

Engine::Button* PointerInput::ButtonAt(Engine::Vec2 pixel) const {
    return ButtonOf(TargetAt(_width, _height, pixel));
}

void PointerInput::Down(Engine::Vec2 pixel) {
    // Ends a gesture still open, so a second Down cannot leave a button held or a drag without its
    // end.
    Cancel();
    const Hit hit = HitAt(_width, _height, pixel);
    if (Engine::DragTarget* drag = DragTargetOf(hit.target)) {
        _dragTarget = drag;
        // Kept for the whole gesture, so later points convert in the same way even off the target.
        _viewport = hit.viewport;
        _downAt = _lastAt = hit.viewport.ToCanvas(pixel);
        drag->OnPointerDown(_downAt);
    }
    Engine::Button* button = ButtonOf(hit.target);
    if (!button || !button->interactable) return;
    button->held = true;
    _pressed = button;
}

void PointerInput::Move(Engine::Vec2 pixel) {
    if (Engine::DragTarget* drag = _dragTarget.Get(); drag && drag->IsActiveAndEnabled()) {
        const Engine::Vec2 at = _viewport.ToCanvas(pixel);
        // Measured in canvas units in a straight line from the press: an offset of (3, 4) counts
        // as 5.
        if (!_dragging && std::hypot(at.x - _downAt.x, at.y - _downAt.y) >= kDragDistance) {
            _dragging = true;
            // The drag takes the press over: the button is let go, and the release will not press
            // it.
            if (Engine::Button* pressed = _pressed.Get()) pressed->held = false;
            _pressed.Reset();
            drag->OnBeginDrag(_downAt);
        }
        if (_dragging) {
            // _lastAt still holds the press point at first, so the first step includes the travel
            // before the threshold: from (100, 100) to (100, 130) sends (0, 30), then (100, 135)
            // sends (0, 5).
            drag->OnDrag(at - _lastAt);
            _lastAt = at;
            return;
        }
    }
    // Sliding off the button lets it up and sliding back holds it again; _pressed stays set in
    // between.
    if (Engine::Button* pressed = _pressed.Get()) pressed->held = ButtonAt(pixel) == pressed;
}

void PointerInput::Up(Engine::Vec2 pixel) {
    if (_dragging) {   // the moves carried the drag; a release off the window must not jump it
        Cancel();
        return;
    }
    // Read before Cancel clears it. Press comes last, so whatever it triggers finds no gesture
    // open.
    Engine::Button* pressed = _pressed.Get();
    Cancel();
    if (!pressed) return;
    if (ButtonAt(pixel) == pressed) pressed->Press();
}

void PointerInput::Cancel() {
    if (Engine::Button* pressed = _pressed.Get()) pressed->held = false;
    _pressed.Reset();
    Engine::DragTarget* drag = _dragTarget.Get();
    // State is copied and cleared before OnEndDrag, so a Cancel made from that call does not end
    // the drag twice.
    const bool dragging = _dragging;
    _dragTarget.Reset();
    _dragging = false;
    if (dragging && drag) drag->OnEndDrag();
}

void PointerInput::Wheel(Engine::Vec2 pixel, float notches) {
    if (!std::isfinite(notches) || notches == 0) return;
    if (Engine::DragTarget* drag = DragTargetOf(TargetAt(_width, _height, pixel)); drag && drag->IsActiveAndEnabled())
        drag->OnScroll(notches);
}

} // namespace Quillfen::Frontend
