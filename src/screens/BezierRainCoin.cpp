#include "screens/BezierRainCoin.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "foundation/ZLog.h"

#include <string>

namespace Quillfen {

void BezierRainCoin::Awake() {
    Engine::SceneObject* first = Object().Child(0);
    _tmp = first ? first->GetComponent<Engine::Label>() : nullptr;
    if (!_tmp) ZLog::E(TAG, "template " + Object().Name() + " lacks _tmp, a label on its first child");
}

void BezierRainCoin::StartFly(int coinType, Engine::Vec2 from, std::vector<Engine::Vec2> path) {
    if (_tmp) _tmp->SetText("<sprite=" + std::to_string(coinType) + ">");
    Engine::RectTransform& rect = Object().Rect();
    rect.anchoredPosition = from;
    rect.scale = {0, 0};
    _duration = Engine::Random::Range(MinDuration, MaxDuration);
    _delay = Engine::Random::Range(0.0f, MaxDelay);
    _tween.Kill();
    // The tween calls the setter only once its delay is over: the first call is the start of the flight.
    _tween = Engine::Tween::Path(
                 [this](Engine::Vec2 p) {
                     Engine::RectTransform& r = Object().Rect();
                     r.scale = {1, 1};
                     r.anchoredPosition = p;
                 },
                 std::move(path), _duration, Engine::PathType::Linear)
                 .SetDelay(_delay)
                 .SetEase(Engine::Ease::InCubic)
                 .SetLink(&Object())
                 .OnComplete([this] { OnTweenComplete(); });
}

void BezierRainCoin::OnTweenComplete() {
    _tween.Kill();
    // Inactive already means the coin went back meanwhile; a second Release would be refused.
    if (IObjectPool<CustomPoolGO>* pool = Pool(); pool && Object().ActiveSelf()) pool->Release(this);
}

} // namespace Quillfen
