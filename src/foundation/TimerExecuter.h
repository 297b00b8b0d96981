// The one timer engine: timeouts and intervals on the game clock or the wall clock, run once a
// frame in the engine's timer phase, and the play-time record "TimerStorageData" saved every
// 5 seconds of play. Reach it through TimerManager; it lives on its own surviving scene object.
// Timers made during a pass (or a frame) join at the next pass; removals are swept at the end of
// a pass. Timer objects come from pools and the lists are kept, so a steady frame allocates nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/WallClock.h"
#include "foundation/TimerStorageData.h"
#include "foundation/TimerTickType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class TimerExecuter : public Engine::Component {
public:
    using Callback = std::function<void()>;

    class TimeoutObj {
    public:
        bool IsRunning = false;
        bool IsDestroyed = false;
        std::int32_t Id = 0;
        float Duration = 0;                    // seconds, on the game clock
        TimerTickType TickType = TimerTickType::GameTick;
        Engine::Ticks BegTicks = 0;
        Engine::Ticks EndTicks = 0;            // deadline on the wall clock
        std::function<void()> Callback;   // may be missing

        void Update(float dt);
        void Reset();
        void SkipTime(float skipSec);
        void WaitTime(float waitSec);
        float Elapsed() const { return _timer; }

    private:
        float _timer = 0;
    };

    class TimeIntervalObj {
    public:
        Engine::Ticks LastTicks = 0;           // wall-clock start of the current period
        Engine::Ticks NextTicks = 0;           // wall-clock time of the next call
        bool IsRunning = false;
        bool IsDestroyed = false;
        std::int32_t Id = 0;
        TimerTickType TickType = TimerTickType::GameTick;
        std::function<void()> Callback;   // may be missing
        Engine::Ticks BasicIntervalTicks = 0;  // period at scale 1

        double IntervalSec() const;
        Engine::Ticks IntervalTicks() const;
        float Scale() const { return _scale; }
        void SetScale(float scale);            // <= 0 becomes 0.001; the progress is rescaled by it
        float Elapsed() const { return _timer; }

        void Update(float dt);
        void Reset();
        void Pause();
        void Resume();                         // a running interval stays as it is
        void Skip(float skipSec);
        void Wait(float waitSec);

    private:
        float _timer = 0;
        float _scale = 1;
        Engine::Ticks _pausePointTicks = 0;
    };

    static constexpr std::string_view TAG = "ZZ[TimerExecuter]";
    static constexpr float _saveCoolDownSec = 5;
    static inline const std::string _storageKey = "TimerStorageData";

    // The executer, made on first use on a scene object "TimerExecuter" that survives scene loads.
    static TimerExecuter& Instance();
    static void ResetForTest();

    TimerExecuter() = default;

    const TimerStorageData& StorageData() const { return _storageData; }

    void LoadData();          // the stored record (or a new one), with this login counted
    void SaveData();
    void ClearData();         // the record's local file goes
    void ClearOfflineTicks();

    std::int32_t AddTimeout(Callback callback, float duration, TimerTickType tickType);
    void RemoveTimeout(std::int32_t id);
    bool ContainsTimeout(std::int32_t id) const;
    void SkipTimeout(std::int32_t id, float skipSec);
    void WaitTimeout(std::int32_t id, float waitSec);
    TimeoutObj* GetTimeoutObj(std::int32_t id) const;

    std::int32_t AddInterval(Callback callback, float intervalSec, TimerTickType tickType);   // intervalSec > 0
    void RemoveInterval(std::int32_t id);
    bool ContainsInterval(std::int32_t id) const;
    void SkipInterval(std::int32_t id, float skipSec);
    void WaitInterval(std::int32_t id, float waitSec);
    void PauseInterval(std::int32_t id);
    void ResumeInterval(std::int32_t id);
    TimeIntervalObj* GetInterval(std::int32_t id) const;

    // The per-frame work, in this order; public so the engine's timer phase can call it.
    void Tick(float dt);
    void TickTimerData(float dt);
    void TickTimeout(float dt);
    void TickInterval(float dt);

    static Engine::Ticks SecondsToTicks(float seconds);   // single precision, ties to even
    static int DayOfYear(Engine::Ticks ticks);

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;   // a clean exit saves the record: a short run still counts

private:
    void OnDownloadStorage();

    float _timerSave = 0;
    bool _loaded = false;   // the record was read (or downloaded): only then may the exit write it
    TimerStorageData _storageData;

    std::int32_t _timeoutIdAcc = 0;
    std::vector<TimeoutObj*> _timeoutToAddObjList;
    std::vector<TimeoutObj*> _timeoutObjDict;            // live, in id order (ids only grow)
    std::vector<std::int32_t> _timeoutRemovedIdList;

    std::int32_t _timeIntervalIdAcc = 0;
    std::vector<TimeIntervalObj*> _timeIntervaToAddlObjList;
    std::vector<TimeIntervalObj*> _timeIntervalObjDict;  // live, in id order
    std::vector<std::int32_t> _timerIntervalRemovedIdList;

    static inline Engine::Ref<TimerExecuter> s_instance;
};

} // namespace Quillfen
