/*
 * Runs all tweens from one shared list: To and Path append a state, and Step advances it by the
 * frame's time, eases it and hands the value to its setter. The list owns the states; a handle
 * holds a weak reference, so its calls do nothing once the tween is gone. TweenHandle::Kill, a
 * lost link or completion only flags the state, and Step erases flagged entries after its loop,
 * since erasing inside it would shift those still to come.
 */
#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quillfen::Engine {

struct TweenState {
    std::function<void(float)> floatSetter;
    std::function<void(Vec2)> pointSetter;
    float from = 0, to = 1;
    std::vector<Vec2> points;
    PathType pathType = PathType::CatmullRom;
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    // An unset weak_ptr also reads as expired, so this flag tells a tween never linked from one
    // whose object is gone.
    bool linked = false;
    std::weak_ptr<const void> link;
    std::function<void()> onComplete;
    bool over = false;
};

namespace {
std::vector<std::shared_ptr<TweenState>>& Active() {
    static std::vector<std::shared_ptr<TweenState>> active;
    return active;
}

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
} // namespace

// OutBack passes its target before settling: at t = 0.5 it gives about 1.088. The other curves
// stay within 0..1.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

bool TweenHandle::IsActive() const {
    auto s = _state.lock();
    return s && !s->over;
}

void TweenHandle::Kill() {
    if (auto s = _state.lock()) s->over = true;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = _state.lock()) s->ease = ease;
    return *this;
}

// The delay counts from the tween's first step, not from this call.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto s = _state.lock()) s->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto s = _state.lock()) s->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetLink(SceneObject* object) {
    if (auto s = _state.lock(); s && object) {
        s->linked = true;
        s->link = object->Life().Watch();
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> done) {
    if (auto s = _state.lock()) s->onComplete = std::move(done);
    return *this;
}

TweenHandle Tween::To(std::function<void(float)> setter, float from, float to, float duration) {
    auto state = std::make_shared<TweenState>();
    state->floatSetter = std::move(setter);
    state->from = from;
    state->to = to;
    state->duration = duration;
    Active().push_back(state);
    return TweenHandle(state);
}

TweenHandle Tween::Path(std::function<void(Vec2)> setter, std::vector<Vec2> points, float duration, PathType type) {
    auto state = std::make_shared<TweenState>();
    state->pointSetter = std::move(setter);
    state->points = std::move(points);
    state->pathType = type;
    state->duration = duration;
    Active().push_back(state);
    return TweenHandle(state);
}

Vec2 Tween::PointOnPath(const std::vector<Vec2>& p, PathType type, float t) {
    if (p.empty()) return {};
    if (p.size() == 1) return p[0];
    // An ease that overshoots is cut off here, so a path waits at its last point where a float
    // tween runs past its target.
    t = std::clamp(t, 0.0f, 1.0f);
    if (type == PathType::Bezier) {
        // De Casteljau over all the points: one smooth curve from the first to the last.
        std::vector<Vec2> work = p;
        // Each pass blends neighbours in place and leaves one point fewer; going upwards, work[i +
        // 1] is still unblended when read. For x values 0, 10, 0 at t = 0.5: 5, 5, then 5.
        for (std::size_t n = work.size(); n > 1; --n)
            for (std::size_t i = 0; i + 1 < n; ++i) work[i] = Lerp(work[i], work[i + 1], t);
        return work[0];
    }
    const float scaled = t * static_cast<float>(p.size() - 1);
    // With 4 points, t = 0.5 scales to 1.5: segment 1, halfway along. At t = 1 the cap keeps
    // segment 2 with u = 1; without it p[i + 1] would be past the end.
    const std::size_t i = std::min(static_cast<std::size_t>(scaled), p.size() - 2);
    const float u = scaled - static_cast<float>(i);
    if (type == PathType::Linear) return Lerp(p[i], p[i + 1], u);
    const Vec2 p0 = i == 0 ? p[0] : p[i - 1];
    const Vec2 p1 = p[i], p2 = p[i + 1];
    const Vec2 p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
    const float u2 = u * u, u3 = u2 * u;
    auto axis = [&](float a, float b, float c, float d) {
        // Gives b at u = 0 and c at u = 1, so the curve passes through the points.
        return 0.5f * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

void Tween::Step(float dt, float unscaledDt) {
    auto& active = Active();
    const std::size_t count = active.size();   // tweens made during this step begin next frame
    for (std::size_t i = 0; i < count; ++i) {
        // States live on the heap, so this pointer holds even if a tween made in a callback
        // reallocates the vector.
        TweenState* s = active[i].get();
        if (s->over) continue;
        if (s->linked && s->link.expired()) {
            s->over = true;
            continue;
        }
        s->elapsed += s->unscaled ? unscaledDt : dt;
        if (s->elapsed < s->delay) continue;
        // A zero duration finishes in one step without a division by zero. Delay 0.5, duration 2
        // and elapsed 1.5 give t = 0.5, which OutQuad eases to 0.75.
        const float t = s->duration <= 0 ? 1 : std::min(1.0f, (s->elapsed - s->delay) / s->duration);
        const float e = Evaluate(s->ease, t);
        Engine::Guard("Exception in tween", [&] {
            if (s->floatSetter) s->floatSetter(s->from + (s->to - s->from) * e);
            if (s->pointSetter) s->pointSetter(PointOnPath(s->points, s->pathType, e));
        });
        // The setter may have killed the tween, and then completion must not run. The flag is set
        // before the callback, so IsActive is already false inside it.
        if (t >= 1 && !s->over) {
            s->over = true;
            if (s->onComplete) Engine::Guard("Exception in tween completion", s->onComplete);
        }
    }
    std::erase_if(active, [](const auto& s) { return s->over; });
}

void Tween::KillAll() {
    for (auto& s : Active()) s->over = true;
    Active().clear();
}

double Tween::NextDueIn(float timeScale) {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& s : Active()) {
        if (s->over) continue;
        if (s->elapsed >= s->delay) return 0;
        const float rate = s->unscaled ? 1 : timeScale;
        // A scaled tween cannot come due while the time scale is 0, so it is skipped. With 1.5 s
        // of delay left at scale 0.5, it is due in 3 real seconds.
        if (rate > 0) due = std::min(due, static_cast<double>(s->delay - s->elapsed) / rate);
    }
    return due;
}

std::size_t Tween::ActiveCount() {
    return static_cast<std::size_t>(std::count_if(Active().begin(), Active().end(), [](const auto& s) { return !s->over; }));
}

} // namespace Quillfen::Engine
