#include "app/LoadingMaskUI.h"

#include "engine/ResetRegistry.h"
#include "foundation/ZLog.h"

#include <algorithm>
#include <cmath>

namespace Quillfen {

void LoadingMaskUI::ResetForTest() { s_instance.Reset(); }

void LoadingMaskUI::OnUIAwake() {
    _iconGo = Object().Child(0);
    if (!_iconGo) ZLog::E(TAG, "template LoadingMaskUI lacks the icon (its first child)");
    static const Engine::ResetRegistry::Entry reset(&LoadingMaskUI::ResetForTest);
    s_instance = this;
}

void LoadingMaskUI::Update(float dt) {
    // Kept within one turn: the angle is the same, and a long wait keeps the float's precision.
    _timer = std::fmod(_timer + dt, _duration);
    if (!_iconGo) return;
    const float turn = std::clamp(_timer / _duration, 0.0f, 1.0f);
    _iconGo->Rect().rotation = 360.0f * turn;
}

void LoadingMaskUI::Show() {
    if (LoadingMaskUI* mask = s_instance.Get()) mask->Object().SetActive(true);
}

void LoadingMaskUI::Hide() {
    if (LoadingMaskUI* mask = s_instance.Get()) mask->Object().SetActive(false);
}

} // namespace Quillfen
