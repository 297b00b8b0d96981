// The focus ring's component on the UI root's "FocusRing" node: it keeps the ring around the
// focused button each frame and hidden without one. The node's template size is how much wider
// and taller than the button the ring is, so its stroke lies outside the button and its text.
#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace Quillfen {

class UIFocusRing : public Engine::Component {
public:
    void Awake() override;
    void LateUpdate(float dt) override;

    void Place(const Engine::Button* button);   // around it, or hidden for null
    Engine::Vec2 Outset() const { return _outset; }

private:
    Engine::Vec2 _outset{};
};

} // namespace Quillfen
