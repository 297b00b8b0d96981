#include "frontend/PointerInput.h"

#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"
#include "frontend/UiTraversal.h"

namespace Quillfen::Frontend {

namespace {

bool TakesPresses(const Engine::SceneObject& object) {
    if (auto* button = object.GetComponent<Engine::Button>(); button && button->Enabled()) return true;
    auto* image = object.GetComponent<Engine::Image>();
    return image && image->Enabled() && image->raycastTarget;
}

bool InsideCanvas(const Viewport& viewport, Engine::Vec2 pixel) {
    const PixelRect r = viewport.CanvasPixels();
    return pixel.x >= r.x && pixel.x < r.x + r.w && pixel.y >= r.y && pixel.y < r.y + r.h;
}

} // namespace

const Engine::SceneObject* PointerInput::TargetAt(int width, int height, Engine::Vec2 pixel) {
    const Engine::SceneObject* top = nullptr;
    UiTraversal::Walk(width, height, [&](const VisitedObject& v) {
        if (!TakesPresses(v.object) || !InsideCanvas(v.viewport, pixel)) return;
        const auto inverse = v.pixelFromCanvas.Inverse();
        if (inverse && Engine::Layout::CanvasRect(v.object).Contains(inverse->Apply(pixel))) top = &v.object;
    });
    return top;
}

Engine::Button* PointerInput::ButtonOf(const Engine::SceneObject* target) {
    for (const Engine::SceneObject* at = target; at; at = at->Parent())
        if (auto* button = at->GetComponent<Engine::Button>(); button && button->Enabled()) return button;
    return nullptr;
}

Engine::Button* PointerInput::ButtonAt(Engine::Vec2 pixel) const {
    return ButtonOf(TargetAt(_width, _height, pixel));
}

void PointerInput::Down(Engine::Vec2 pixel) {
    Cancel();
    Engine::Button* button = ButtonAt(pixel);
    if (!button || !button->interactable) return;
    button->held = true;
    _pressed = button;
}

void PointerInput::Move(Engine::Vec2 pixel) {
    if (Engine::Button* pressed = _pressed.Get()) pressed->held = ButtonAt(pixel) == pressed;
}

void PointerInput::Up(Engine::Vec2 pixel) {
    Engine::Button* pressed = _pressed.Get();
    _pressed.Reset();
    if (!pressed) return;
    pressed->held = false;
    if (ButtonAt(pixel) == pressed) pressed->Press();
}

void PointerInput::Cancel() {
    if (Engine::Button* pressed = _pressed.Get()) pressed->held = false;
    _pressed.Reset();
}

} // namespace Quillfen::Frontend
