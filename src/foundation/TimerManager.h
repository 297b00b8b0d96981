// The game's access to the timer engine. Init (run once by the login sequence) makes the
// executer and loads its record; every other call before Init is a wiring fault and raises
// InvalidOperationError.
#pragma once

#include "foundation/TimerExecuter.h"

namespace Quillfen {

class TimerManager {
public:
    TimerManager() = delete;

    static void Init();
    static TimerExecuter& TimerExe();
    static const TimerStorageData& StorageData();
    static void ClearData();

    static std::int32_t AddTimeout(TimerExecuter::Callback callback, float duration,
                                   TimerTickType tickType = TimerTickType::GameTick);
    static void RemoveTimeout(std::int32_t id);
    static bool ContainsTimeout(std::int32_t id);
    static void SkipTimeout(std::int32_t id, float skipSec);
    static void WaitTimeout(std::int32_t id, float waitSec);

    static std::int32_t AddInterval(TimerExecuter::Callback callback, float intervalSec,
                                    TimerTickType tickType = TimerTickType::GameTick);
    static bool ContainsInterval(std::int32_t id);
    static void RemoveInterval(std::int32_t id);
    static void SkipInterval(std::int32_t id, float skipSec);
    static void WaitInterval(std::int32_t id, float waitSec);
    static void PauseInterval(std::int32_t id);
    static void ResumeInterval(std::int32_t id);

    static void ResetForTest();

private:
    static inline Engine::Ref<TimerExecuter> s_timerExe;
};

} // namespace Quillfen
