// A component that follows a finger or the mouse: the front-end sends it the drags that start on
// its object or on any object below it, and the wheel turns over it. A press that turns into a drag
// presses no button. Points and distances are in canvas units (y up).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Quillfen::Engine {

class DragTarget : public Component {
public:
    virtual void OnPointerDown(Vec2 /*canvasPoint*/) {}   // a press began on it or below it
    virtual void OnBeginDrag(Vec2 /*canvasPoint*/) {}
    virtual void OnDrag(Vec2 /*canvasDelta*/) {}      // how far the pointer moved since the last call
    virtual void OnEndDrag() {}
    virtual void OnScroll(float /*notches*/) {}       // wheel turns; positive away from the player
};

} // namespace Quillfen::Engine
