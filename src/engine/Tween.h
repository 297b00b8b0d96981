// Tweens: a float driven to a target, or a point moved along a path (Bezier or Catmull-Rom
// through the points), over a duration with a delay and an easing. Stepped by the engine after
// routines; a tween linked to an object ends quietly when the object goes (no callback then).
//   TweenHandle t = Tween::To([&](float v) { bar->fillAmount = v; }, 0, 1, 3).OnComplete(done);
//   t.Kill();   // stops it; the completion callback does not run
#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quillfen::Engine {

class SceneObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack };
enum class PathType { Linear, CatmullRom, Bezier };

float Evaluate(Ease ease, float t);

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    bool IsActive() const;
    void Kill();                                        // no completion callback
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetUnscaled(bool unscaled = true);     // real time instead of game time
    TweenHandle& SetLink(SceneObject* object);          // ends quietly when the object is destroyed
    TweenHandle& OnComplete(std::function<void()> done);

private:
    friend class Tween;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}
    std::weak_ptr<TweenState> _state;
};

class Tween {
public:
    Tween() = delete;
    // The default easing is OutQuad.
    static TweenHandle To(std::function<void(float)> setter, float from, float to, float duration);
    static TweenHandle Path(std::function<void(Vec2)> setter, std::vector<Vec2> points, float duration,
                            PathType type = PathType::CatmullRom);
    static Vec2 PointOnPath(const std::vector<Vec2>& points, PathType type, float t);   // t in 0..1

    static void Step(float dt, float unscaledDt);   // the engine's tween phase
    static void KillAll();
    static std::size_t ActiveCount();
    // Real seconds until a tween moves: 0 while one is moving, the end of the shortest delay
    // otherwise (game time turned into real time by the time scale), infinity when none runs.
    static double NextDueIn(float timeScale);
};

} // namespace Quillfen::Engine
