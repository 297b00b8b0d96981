/*
 * Moves one pooled tip line up by elapsed time and hands it back to its pool when the time is up.
 */
#include "screens/SimpleTipsItem.h"

#include "engine/SceneObject.h"
#include "foundation/ZLog.h"

#include <algorithm>

namespace Quillfen {

void SimpleTipsItem::Awake() {
    Engine::SceneObject* first = Object().Child(0);
    _label = first ? first->GetComponent<Engine::Label>() : nullptr;
    if (!_label) ZLog::E(TAG, "template " + Object().Name() + " lacks a label on its first child");
}

const std::string& SimpleTipsItem::Text() const {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::string none;
    return _label ? _label->Text() : none;
}

void SimpleTipsItem::PlayLinearFloat(const std::string& text) {
    if (_label) _label->SetText(text);
    Object().Rect().anchoredPosition = {0, 0};
    _distance = 200;
    _timer = 0;
    _duration = 2;
}

void SimpleTipsItem::Update(float dt) {
    // Tested before dt is added, so the line is placed at its full height one update before its
    // release. A timer of 2.1 is clamped to 1, giving 200.
    if (_timer >= _duration) {
        _timer = 0;
        OnDisplayComplete();
        return;
    }
    _timer += dt;
    Object().Rect().anchoredPosition = {0, std::clamp(_timer / _duration, 0.0f, 1.0f) * _distance};
}

void SimpleTipsItem::OnDisplayComplete() {
    if (Pool) Pool->Release(this);
}

} // namespace Quillfen
