// A level the player sets along a track: a whole value from 0 to maxValue, shown by the fill of
// the child "Fill" (a horizontally filled Image) and the place of the child "Knob" (anchored at
// the track's left edge) along its width. A press on the track sets the value under it and a drag
// follows the pointer; with its Button holding the keyboard focus, Left and Right move it by a
// step (UIKeyFocus). Changes by the player reach the listener; SetValue from code does not.
#pragma once

#include "engine/DragTarget.h"

#include <functional>

namespace Quillfen::Engine {

class Image;
class SceneObject;

class Slider : public DragTarget {
public:
    using Listener = std::function<void(int value)>;

    static constexpr int DefaultMax = 100, DefaultStep = 10;

    int maxValue = DefaultMax;
    int step = DefaultStep;   // one key press

    int Value() const { return _value; }
    void SetValue(int value);                 // clamped to 0..maxValue and shown; no listener
    void SetListener(Listener listener) { _listener = std::move(listener); }
    void StepBy(int steps);                   // a key press: steps of `step`, clamped; the listener hears it

    void Awake() override;                    // finds "Fill" and "Knob" and shows the value
    void OnPointerDown(Vec2 canvasPoint) override;
    void OnBeginDrag(Vec2 canvasPoint) override;
    void OnDrag(Vec2 canvasDelta) override;

private:
    void SetByPlayer(int value);
    int ValueAt(float canvasX) const;
    void Show();

    int _value = 0;
    float _dragX = 0;
    Listener _listener;
    Image* _fill = nullptr;
    SceneObject* _knob = nullptr;
};

} // namespace Quillfen::Engine
