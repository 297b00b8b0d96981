// One flying icon of a coin rain: shown at its start with scale 0, it waits a random delay, grows
// to full size and moves along the given points (eased in, so it speeds up towards the target),
// then goes back to the pool that made it. Its label (_tmp, the first child) shows the icon.
#pragma once

#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "foundation/CustomPoolGO.h"

#include <string_view>
#include <vector>

namespace Quillfen {

class BezierRainCoin : public CustomPoolGO {
public:
    static constexpr std::string_view TAG = "ZZ[BezierRainCoin]";
    static constexpr float MinDuration = 1.0f, MaxDuration = 1.5f, MaxDelay = 0.5f;

    // coinType: the index of the icon in the label's sprite set (CoinType).
    void StartFly(int coinType, Engine::Vec2 from, std::vector<Engine::Vec2> path);
    void OnTweenComplete();
    bool IsFlying() const { return _tween.IsActive(); }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }

    void Awake() override;

private:
    Engine::Label* _tmp = nullptr;
    Engine::TweenHandle _tween;
    float _duration = 0, _delay = 0;
};

} // namespace Quillfen
