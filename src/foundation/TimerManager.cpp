#include "foundation/TimerManager.h"

#include "engine/ResetRegistry.h"
#include "foundation/InvalidOperationError.h"

namespace Quillfen {

void TimerManager::Init() {
    static const Engine::ResetRegistry::Entry reset(&TimerManager::ResetForTest);
    s_timerExe = &TimerExecuter::Instance();
    s_timerExe->LoadData();
}

TimerExecuter& TimerManager::TimerExe() {
    TimerExecuter* exe = s_timerExe.Get();
    // Failing here keeps a timer call made too early from being lost without a trace. After
    // ResetForTest the same error comes back until Init runs again.
    if (!exe) throw InvalidOperationError("TimerManager used before Init: call TimerManager::Init first (the login sequence does)");
    return *exe;
}

// A reference into the executer's own record, not a snapshot: copy it to compare values over time.
const TimerStorageData& TimerManager::StorageData() { return TimerExe().StorageData(); }
void TimerManager::ClearData() { TimerExe().ClearData(); }

std::int32_t TimerManager::AddTimeout(TimerExecuter::Callback callback, float duration, TimerTickType tickType) {
    return TimerExe().AddTimeout(std::move(callback), duration, tickType);
}
void TimerManager::RemoveTimeout(std::int32_t id) { TimerExe().RemoveTimeout(id); }
bool TimerManager::ContainsTimeout(std::int32_t id) { return TimerExe().ContainsTimeout(id); }
void TimerManager::SkipTimeout(std::int32_t id, float skipSec) { TimerExe().SkipTimeout(id, skipSec); }
void TimerManager::WaitTimeout(std::int32_t id, float waitSec) { TimerExe().WaitTimeout(id, waitSec); }

std::int32_t TimerManager::AddInterval(TimerExecuter::Callback callback, float intervalSec, TimerTickType tickType) {
    return TimerExe().AddInterval(std::move(callback), intervalSec, tickType);
}
bool TimerManager::ContainsInterval(std::int32_t id) { return TimerExe().ContainsInterval(id); }
void TimerManager::RemoveInterval(std::int32_t id) { TimerExe().RemoveInterval(id); }
void TimerManager::SkipInterval(std::int32_t id, float skipSec) { TimerExe().SkipInterval(id, skipSec); }
void TimerManager::WaitInterval(std::int32_t id, float waitSec) { TimerExe().WaitInterval(id, waitSec); }
void TimerManager::PauseInterval(std::int32_t id) { TimerExe().PauseInterval(id); }
void TimerManager::ResumeInterval(std::int32_t id) { TimerExe().ResumeInterval(id); }

void TimerManager::ResetForTest() { s_timerExe.Reset(); }

} // namespace Quillfen
