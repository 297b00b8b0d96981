// The coin rain: each open (or re-open) throws "num" icons of "coinType" from (fromAnchorX,
// fromAnchorY) to (toAnchorX, toAnchorY), canvas-centred coordinates with y up, each along its
// own curve that first swings below the start, and runs "callback" 1.5 game seconds after the
// launch. The screen stays open; a new rain goes on beside one still flying. A rain cut short by
// the end of the run still reports, so that a reward waiting for its landing is not lost.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "screens/BezierRainCoinPool.h"
#include "ui/UIBase.h"

#include <functional>
#include <vector>

namespace Quillfen {

class BezierRainUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[BezierRainUI]";
    static constexpr float QuaterPiAngle = 0.7853981852531433f;
    static constexpr int PathPointNum = 10;
    static constexpr float CallbackDelay = 1.5f;

    // A point at the start-to-target distance from the start, in a random direction between
    // straight down-left and straight down-right.
    static Engine::Vec2 GetRandomControlPoint(Engine::Vec2 from, Engine::Vec2 to);
    // The cubic curve from, control, to, to sampled at PathPointNum even steps (from first, to last).
    static std::vector<Engine::Vec2> SamplePath(Engine::Vec2 from, Engine::Vec2 control, Engine::Vec2 to);

    BezierRainCoinPool* CoinPool() const { return _pool; }

    std::size_t PendingCallbackCount() const { return _pending.size(); }

    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnApplicationQuit() override;   // runs the callbacks of the rains still in the air

private:
    struct PendingCallback {
        int rain;
        std::function<void()> callback;
    };

    Engine::Routine PlayRain(int rain, int coinType, int num, Engine::Vec2 from, Engine::Vec2 to);
    std::function<void()> TakeCallback(int rain);

    BezierRainCoinPool* _pool = nullptr;
    std::vector<PendingCallback> _pending;
    int _lastRain = 0;
};

} // namespace Quillfen
