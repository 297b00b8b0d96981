/*
 * Throws a batch of coins along random curves and runs the caller's callback after a fixed delay.
 * OnUIOpen gives each rain a number, parks its callback in _pending under that number and starts
 * PlayRain, which later claims it through TakeCallback. OnApplicationQuit takes whatever is still
 * parked. Whoever comes first removes the entry, so a callback runs at most once.
 */
#include "screens/BezierRainUI.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

namespace Quillfen {

Engine::Vec2 BezierRainUI::GetRandomControlPoint(Engine::Vec2 from, Engine::Vec2 to) {
    // From (0, 0) to (300, 400) d is 500; at an angle of minus a quarter turn the control point is
    // (0, -500), straight below the start.
    const float d = std::hypot(to.x - from.x, to.y - from.y);
    const float angle = Engine::Random::Range(-3 * QuaterPiAngle, -QuaterPiAngle);
    return {from.x + d * std::cos(angle), from.y + d * std::sin(angle)};
}

std::vector<Engine::Vec2> BezierRainUI::SamplePath(Engine::Vec2 from, Engine::Vec2 control, Engine::Vec2 to) {
    const std::vector<Engine::Vec2> curve{from, control, to, to};
    std::vector<Engine::Vec2> points;
    points.reserve(PathPointNum);
    // Dividing by PathPointNum - 1 makes the last step land on the end: with 10 points, i runs
    // from 0 to 9 and the fraction from 0 to 1.
    for (int i = 0; i < PathPointNum; ++i)
        points.push_back(Engine::Tween::PointOnPath(curve, Engine::PathType::Bezier,
                                                    static_cast<float>(i) / static_cast<float>(PathPointNum - 1)));
    points.front() = from;   // exact ends, whatever the rounding of the curve
    points.back() = to;
    return points;
}

void BezierRainUI::OnUIAwake() { _pool = FindNodeComponent<BezierRainCoinPool>("_pool"); }

void BezierRainUI::OnUIOpen() {
    UIBase::OnUIOpen();
    UIExtraParam* bag = ExtraParam();
    if (!bag) return;
    const int coinType = bag->GetExtra<int>("coinType");
    const int num = bag->GetExtra<int>("num");
    const Engine::Vec2 from{bag->GetExtra<float>("fromAnchorX"), bag->GetExtra<float>("fromAnchorY")};
    const Engine::Vec2 to{bag->GetExtra<float>("toAnchorX"), bag->GetExtra<float>("toAnchorY")};
    std::function<void()> callback = bag->GetExtra<UIExtraParam::Action>("callback");
    ClearExtraParam();
    const int rain = ++_lastRain;
    if (callback) _pending.push_back({rain, std::move(callback)});
    StartRoutine(PlayRain(rain, coinType, num, from, to));
}

std::function<void()> BezierRainUI::TakeCallback(int rain) {
    auto it = std::find_if(_pending.begin(), _pending.end(), [rain](const PendingCallback& p) { return p.rain == rain; });
    if (it == _pending.end()) return {};
    // Moved out and erased before the caller runs it, so a callback that opens another rain can
    // add to _pending freely.
    std::function<void()> callback = std::move(it->callback);
    _pending.erase(it);
    return callback;
}

void BezierRainUI::OnApplicationQuit() {
    std::vector<PendingCallback> pending = std::move(_pending);
    // Emptied before any callback runs, for the same reason; the clear is needed because a
    // moved-from vector has unspecified contents.
    _pending.clear();
    for (PendingCallback& p : pending) {
        ZLog::D(TAG, "the run ends before a rain landed: it reports now");
        Engine::Engine::Guard("Exception in a coin rain's callback", p.callback);
    }
}

Engine::Routine BezierRainUI::PlayRain(int rain, int coinType, int num, Engine::Vec2 from, Engine::Vec2 to) {
    if (!_pool && num > 0) ZLog::E(TAG, "no coin pool: the rain shows no coins");
    // Without a pool, or with num 0, the loop is skipped but the wait and the callback still
    // follow, so the caller gets its answer.
    for (int i = 0; _pool && i < num; ++i) {
        const Engine::Vec2 control = GetRandomControlPoint(from, to);
        _pool->GetItem()->StartFly(coinType, from, SamplePath(from, control, to));
    }
    co_await Engine::WaitSeconds{CallbackDelay};
    if (std::function<void()> callback = TakeCallback(rain)) callback();
}

} // namespace Quillfen
