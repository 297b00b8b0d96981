// Presses from a mouse or a finger, in output pixels: the top-most target under the point takes it,
// and its button (or the nearest above) is pressed on release over it; a press that moves far turns
// into a drag of the nearest DragTarget instead, and the wheel scrolls the one under the pointer.
// Called from the engine's input phase, so listeners run inside the frame. Knows nothing of SDL.
#pragma once

#include "engine/Button.h"
#include "engine/DragTarget.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "frontend/Viewport.h"

namespace Quillfen::Engine {
class SceneObject;
}

namespace Quillfen::Frontend {

class PointerInput {
public:
    static constexpr float kDragDistance = 12;   // canvas units a press may move before it is a drag

    void SetOutputSize(int width, int height) { _width = width; _height = height; }

    void Down(Engine::Vec2 pixel);
    void Move(Engine::Vec2 pixel);   // holds or drags while the pointer is down
    void Up(Engine::Vec2 pixel);
    void Cancel();                   // the pointer left for good: nothing is pressed, a drag ends
    void Wheel(Engine::Vec2 pixel, float notches);   // positive away from the player

    const Engine::Button* HeldButton() const { return _pressed.Get(); }
    bool Dragging() const { return _dragging; }

    // The top-most object under the point that takes presses, or null (letterbox, masked away, nothing there).
    static const Engine::SceneObject* TargetAt(int width, int height, Engine::Vec2 pixel);
    // The button that a press on the target goes to: its own or the nearest above it; null if none.
    static Engine::Button* ButtonOf(const Engine::SceneObject* target);
    // The drag target of a press on the target: its own or the nearest above it; null if none.
    static Engine::DragTarget* DragTargetOf(const Engine::SceneObject* target);

private:
    struct Hit {
        const Engine::SceneObject* target = nullptr;
        Viewport viewport;   // of the target's canvas
    };
    static Hit HitAt(int width, int height, Engine::Vec2 pixel);
    Engine::Button* ButtonAt(Engine::Vec2 pixel) const;

    int _width = 0, _height = 0;   // until SetOutputSize: no press lands anywhere
    Engine::Ref<Engine::Button> _pressed;
    Engine::Ref<Engine::DragTarget> _dragTarget;   // of the press under way
    Viewport _viewport;                            // pixels to canvas units for that drag
    Engine::Vec2 _downAt, _lastAt;                 // canvas points of the press and of the last move
    bool _dragging = false;
};

} // namespace Quillfen::Frontend
