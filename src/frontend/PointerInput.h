// Presses from a mouse or a finger, in output pixels: the top-most active target under the point
// (a button, or an image that takes presses) wins; its button, or the nearest one above it, is held
// while the pointer stays on it and pressed when the pointer is released over it again.
// Called from the engine's input phase, so listeners run inside the frame. Knows nothing of SDL.
#pragma once

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Quillfen::Engine {
class SceneObject;
}

namespace Quillfen::Frontend {

class PointerInput {
public:
    void SetOutputSize(int width, int height) { _width = width; _height = height; }

    void Down(Engine::Vec2 pixel);
    void Move(Engine::Vec2 pixel);   // only matters while a button is held
    void Up(Engine::Vec2 pixel);
    void Cancel();                   // the pointer left for good: nothing is pressed

    const Engine::Button* HeldButton() const { return _pressed.Get(); }

    // The top-most object under the point that takes presses, or null (letterbox, nothing there).
    static const Engine::SceneObject* TargetAt(int width, int height, Engine::Vec2 pixel);
    // The button that a press on the target goes to: its own or the nearest above it; null if none.
    static Engine::Button* ButtonOf(const Engine::SceneObject* target);

private:
    Engine::Button* ButtonAt(Engine::Vec2 pixel) const;

    int _width = 0, _height = 0;   // until SetOutputSize: no press lands anywhere
    Engine::Ref<Engine::Button> _pressed;
};

} // namespace Quillfen::Frontend
