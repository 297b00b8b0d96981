/*
 * Maps presses, drags and steps to a clamped value shown by fill and knob, with all player input
 * meeting in SetByPlayer, the one place that calls the listener.
 */
#include "engine/Slider.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Engine {

void Slider::Awake() {
    if (SceneObject* fill = Object().Find("Fill")) _fill = fill->GetComponent<Image>();
    _knob = Object().Find("Knob");
    Show();
}

void Slider::SetValue(int value) {
    _value = std::clamp(value, 0, std::max(maxValue, 0));
    Show();
}

void Slider::SetByPlayer(int value) {
    const int before = _value;
    SetValue(value);
    // Compared after clamping: at 95 of 100 a step of 10 reports 100, and the next one is silent.
    if (_value == before || !_listener) return;
    const Listener listener = _listener;   // the listener may replace itself
    Engine::Guard("Exception in the slider's listener", [&] { listener(_value); });
}

void Slider::StepBy(int steps) { SetByPlayer(_value + steps * step); }

int Slider::ValueAt(float canvasX) const {
    const Rect track = Layout::CanvasRect(Object());
    if (track.w <= 0 || maxValue <= 0) return _value;
    // With the track at x 200, 400 wide, and a maximum of 100, a press at 300 gives 0.25, so 25.
    const float fraction = std::clamp((canvasX - track.x) / track.w, 0.0f, 1.0f);
    return static_cast<int>(std::lround(fraction * static_cast<float>(maxValue)));
}

void Slider::OnPointerDown(Vec2 canvasPoint) { SetByPlayer(ValueAt(canvasPoint.x)); }

void Slider::OnBeginDrag(Vec2 canvasPoint) { _dragX = canvasPoint.x; }

void Slider::OnDrag(Vec2 canvasDelta) {
    // Kept unclamped, so a pointer past the end must come back before the value moves.
    _dragX += canvasDelta.x;
    SetByPlayer(ValueAt(_dragX));
}

void Slider::Show() {
    const float fraction = maxValue > 0 ? static_cast<float>(_value) / static_cast<float>(maxValue) : 0;
    if (_fill) _fill->SetFillAmount(fraction);
    if (_knob) _knob->Rect().anchoredPosition.x = fraction * Layout::LocalSize(Object()).x;
}

} // namespace Quillfen::Engine
