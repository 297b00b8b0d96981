/*
 * Runs one-shot timeouts and repeating intervals from Tick, which Awake hangs on the engine's
 * timer phase, and keeps a stored record of logins, play time and time away. An added timer comes
 * from a pool and waits in a to-add list; the next pass moves it to the live list, updates it and,
 * once it is marked destroyed, sweeps it back to the pool. GameTick timers add up the dt they are
 * handed, the others compare the clock with a tick count. The live lists must stay in id order,
 * because lookups search them by halving.
 */
#include "foundation/TimerExecuter.h"

#include "engine/Engine.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"
#include "foundation/ArgumentError.h"
#include "foundation/GenericPool.h"
#include "foundation/RecordStore.h"
#include "foundation/ZLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quillfen {

namespace {

// A failing callback is logged and abandons that call only: the other timers of the pass still run.
void Call(const std::function<void()>& callback) {
    if (callback) Engine::Engine::Guard("Exception in timer callback", callback);
}

// The slot of the live timer with that id (the list is in id order), or end.
template <class List>
auto LiveSlot(List& live, std::int32_t id) {
    // lower_bound gives the first id not below the wanted one, so the id is checked again: among
    // 3, 5, 9 a search for 6 lands on 9 and yields end.
    auto it = std::lower_bound(live.begin(), live.end(), id, [](const auto* obj, std::int32_t v) { return obj->Id < v; });
    return it != live.end() && (*it)->Id == id ? it : live.end();
}

template <class T>
T* FindLive(const std::vector<T*>& live, std::int32_t id) {
    auto it = LiveSlot(live, id);
    return it != live.end() ? *it : nullptr;
}

// A finished timer goes back to its pool blank, so the next AddTimeout or AddInterval starts clean.
template <class T>
void GiveBack(T* obj) {
    obj->Reset();
    GenericPool<T>::Release(obj);
}

// One pass over a kind of timer: new ones join, every live one is updated, finished ones are swept.
template <class T>
void RunPass(std::vector<T*>& toAdd, std::vector<T*>& live, std::vector<std::int32_t>& removed, float dt) {
    if (!toAdd.empty()) {
        // Ids are handed out rising, so appending keeps the order LiveSlot depends on.
        live.insert(live.end(), toAdd.begin(), toAdd.end());
        toAdd.clear();
    }
    // Callbacks only append to toAdd and mark removals, so live keeps its size during the walk.
    for (std::size_t i = 0; i < live.size(); ++i) {
        T* obj = live[i];
        obj->Update(dt);
        // Checked apart from Update, so a timer removed while paused is swept too. One removed by
        // the callback of a later timer has already been passed here and goes in the next pass.
        if (obj->IsDestroyed) removed.push_back(obj->Id);
    }
    for (std::int32_t id : removed) {
        // Looked up afresh for each id, since every erase moves the slots behind it.
        auto it = LiveSlot(live, id);
        if (it == live.end()) continue;
        T* obj = *it;
        live.erase(it);
        GiveBack(obj);
    }
    removed.clear();
}

Engine::Ticks Now() { return Engine::Clock::Now(); }

} // namespace

// ---- TimeoutObj

void TimerExecuter::TimeoutObj::Update(float dt) {
    if (IsDestroyed || !IsRunning) return;
    if (TickType == TimerTickType::GameTick) {
        // With a Duration of 1 and a dt of 0.4 the timer reads 0.4, 0.8, 1.2 and fires on the
        // third update; the 0.2 over is dropped, as a timeout fires once.
        _timer += dt;
        if (_timer >= Duration) {
            Call(Callback);
            Callback = nullptr;
            IsRunning = false;
            IsDestroyed = true;
        }
    } else if (Now() >= EndTicks) {
        IsRunning = false;
        IsDestroyed = true;
        Call(Callback);
    }
}

void TimerExecuter::TimeoutObj::Reset() {
    IsRunning = false;
    IsDestroyed = true;
    Id = 0;
    Duration = 0;
    TickType = TimerTickType::GameTick;
    BegTicks = EndTicks = 0;
    Callback = nullptr;
    _timer = 0;
}

void TimerExecuter::TimeoutObj::SkipTime(float skipSec) {
    // Both clocks are moved, here and in WaitTime, so the tick type need not be asked: Update
    // reads just the one that belongs to its type.
    _timer += skipSec;
    EndTicks -= SecondsToTicks(skipSec);
}

void TimerExecuter::TimeoutObj::WaitTime(float waitSec) {
    EndTicks += SecondsToTicks(waitSec);
    // The limit grows and _timer stays the time already counted.
    Duration += waitSec;
}

// ---- TimeIntervalObj

double TimerExecuter::TimeIntervalObj::IntervalSec() const {
    // A higher scale shortens the period: 2 seconds at scale 2 come round every second.
    return static_cast<double>(BasicIntervalTicks) / static_cast<double>(Engine::TicksPerSecond) / _scale;
}

Engine::Ticks TimerExecuter::TimeIntervalObj::IntervalTicks() const {
    // At least one tick, so a catch-up never divides by zero whatever the scale.
    return std::max<Engine::Ticks>(1, std::llround(static_cast<double>(BasicIntervalTicks) / _scale));
}

void TimerExecuter::TimeIntervalObj::SetScale(float scale) {
    // Written as a negation so that NaN is caught along with zero and negative scales; all would
    // spoil the divisions by the scale. 0.001 makes the period a thousand times longer.
    if (!(scale > 0)) scale = 0.001f;
    if (TickType == TimerTickType::GameTick) {
        _timer /= scale;
    } else {
        const Engine::Ticks now = Now();
        if (NextTicks > now) NextTicks = now + std::llround(static_cast<double>(NextTicks - now) / scale);
    }
    _scale = scale;
    // Must follow the assignment of _scale, which IntervalTicks reads.
    if (TickType == TimerTickType::RealTime) LastTicks = NextTicks - IntervalTicks();
}

void TimerExecuter::TimeIntervalObj::Update(float dt) {
    if (IsDestroyed || !IsRunning) return;
    if (TickType == TimerTickType::GameTick) {
        _timer += dt;
        const double p = IntervalSec();
        if (_timer < p) return;
        // A long frame is caught up in one update: with a period of 0.5 and _timer at 1.7 there
        // are 3 calls and 0.2 is left for the next one.
        const double periods = std::floor(_timer / p);
        // Casting a double beyond the range of int32 is undefined, so the count is capped first.
        const std::int32_t n = periods >= std::numeric_limits<std::int32_t>::max()
                                   ? std::numeric_limits<std::int32_t>::max()
                                   : static_cast<std::int32_t>(periods);
        // IsDestroyed is asked before each call, so a callback that removes its own interval ends
        // the catch-up.
        for (std::int32_t i = 0; i < n && !IsDestroyed; ++i) Call(Callback);
        _timer -= static_cast<float>(p * n);
    } else {
        const Engine::Ticks late = Now() - NextTicks;
        if (late < 0) return;
        const Engine::Ticks interval = IntervalTicks();
        // The call now due plus one for each further whole interval missed: 250 ticks late at an
        // interval of 100 gives 3 calls, and NextTicks moves on by 300, 50 ahead of now. Exactly
        // on time gives 1.
        const Engine::Ticks n = late / interval + 1;
        for (Engine::Ticks i = 0; i < n && !IsDestroyed; ++i) Call(Callback);
        // Added to, not set from the present time, so the beat does not drift and a Skip or Wait
        // made inside the callback still counts.
        NextTicks += interval * n;
        LastTicks = NextTicks - interval;
    }
}

// Unlike a timeout, a blank interval is not marked destroyed; IsRunning being false is what keeps
// Update from acting on it.
void TimerExecuter::TimeIntervalObj::Reset() {
    Callback = nullptr;
    IsRunning = false;
    IsDestroyed = false;
    Id = 0;
    TickType = TimerTickType::GameTick;
    BasicIntervalTicks = LastTicks = NextTicks = 0;
    _timer = 0;
    _scale = 1;
}

void TimerExecuter::TimeIntervalObj::Pause() {
    if (!IsRunning) return;   // a second pause would move the pause point and lose paused time
    IsRunning = false;
    // A GameTick interval needs no pause point: Update returns early while it is paused, so _timer
    // stands still.
    if (TickType == TimerTickType::RealTime) _pausePointTicks = Now();
}

void TimerExecuter::TimeIntervalObj::Resume() {
    if (IsRunning) return;    // without a pause point the gap would be the whole calendar
    IsRunning = true;
    if (TickType == TimerTickType::RealTime) {
        // Shifting by the pause keeps the time that was left: paused at 100 with NextTicks 130 and
        // resumed at 180, the gap is 80 and NextTicks becomes 210, again 30 away.
        const Engine::Ticks gap = Now() - _pausePointTicks;
        LastTicks += gap;
        NextTicks += gap;
        _pausePointTicks = 0;
    }
}

// A skip longer than the period makes the next Update call back several times: 10 seconds on a 3
// second interval give at least 3 calls.
void TimerExecuter::TimeIntervalObj::Skip(float skipSec) {
    _timer += skipSec;
    NextTicks -= SecondsToTicks(skipSec);
}

void TimerExecuter::TimeIntervalObj::Wait(float waitSec) {
    // May go below zero, which simply makes the wait for the next period longer.
    _timer -= waitSec;
    NextTicks += SecondsToTicks(waitSec);
}

// ---- TimerExecuter

Engine::Ticks TimerExecuter::SecondsToTicks(float seconds) {
    // Rounds to the nearest tick where a bare cast would cut: 0.5 seconds are 5,000,000 ticks, and
    // less than half a tick becomes 0, which AddInterval refuses.
    return static_cast<Engine::Ticks>(std::nearbyint(seconds * 10'000'000.0f));
}

int TimerExecuter::DayOfYear(Engine::Ticks ticks) {
    const Engine::LocalDateTime date = Engine::DateTimeFromTicks(ticks);
    const Engine::Ticks newYear = Engine::TicksFromDateTime({date.year, 1, 1, 0, 0, 0});
    // Counts from 1: 1 January gives 0 + 1, 1 February 31 + 1 = 32.
    return static_cast<int>((Engine::StartOfDay(ticks) - newYear) / Engine::TicksPerDay) + 1;
}

TimerExecuter& TimerExecuter::Instance() {
    static const Engine::ResetRegistry::Entry reset(&TimerExecuter::ResetForTest);
    TimerExecuter* existing = s_instance.Get();
    // An object already marked destroyed may still be reachable through s_instance, so it is
    // replaced as if there were none.
    if (existing && !existing->Object().IsDestroyed()) return *existing;
    RecordStore::Current();   // the record needs a store: fail here, before an object is made
    Engine::SceneObject* object = Engine::SceneObject::Create("TimerExecuter");
    object->DontDestroyOnLoad();
    s_instance = object->AddComponent<TimerExecuter>();
    return *s_instance.Get();
}

void TimerExecuter::ResetForTest() { s_instance.Reset(); }

void TimerExecuter::Awake() {
    // The phase holds this pointer, as does the download subscription below; OnDestroy has to take
    // both back.
    Engine::Engine::Instance().SetTimerPhase([this] { Tick(Engine::Engine::Instance().DeltaTime()); });
    if (RecordStore::IsInstalled()) RecordStore::Current().SubscribeDownload(this, [this] { OnDownloadStorage(); });
}

void TimerExecuter::OnDestroy() {
    // A replacement made while this one was being destroyed keeps the phase it set.
    TimerExecuter* current = s_instance.Get();
    if (!current || current == this) Engine::Engine::Instance().SetTimerPhase(nullptr);
    // Current raises when no store is installed, which may be so by the time this object goes.
    if (RecordStore::IsInstalled()) RecordStore::Current().UnsubscribeDownload(this);
    // The lists hold plain pointers taken from the pools, so waiting and live timers alike are
    // handed back here.
    auto giveBack = [](auto& list) {
        for (auto* obj : list) GiveBack(obj);
        list.clear();
    };
    giveBack(_timeoutToAddObjList);
    giveBack(_timeoutObjDict);
    giveBack(_timeIntervaToAddlObjList);
    giveBack(_timeIntervalObjDict);
}

void TimerExecuter::OnApplicationQuit() {
    // Before a load or a download the record in memory is blank and would overwrite the stored
    // one.
    if (_loaded) SaveData();
}

void TimerExecuter::LoadData() {
    _storageData = RecordStore::Load<TimerStorageData>(_storageKey).value_or(TimerStorageData{});
    // Each call counts as a login, so this runs once per login and not as a mere reread.
    _storageData.LoginCount += 1;
    // Zero means no tick was ever recorded; the difference would then be the whole calendar. Time
    // away adds up over several runs until ClearOfflineTicks.
    if (_storageData.LastTicks != 0) {
        const Engine::Ticks away = Now() - _storageData.LastTicks;
        // A wall clock set back since the last run is no time away.
        if (away > 0) _storageData.OfflineTicks += away;
    }
    _loaded = true;
}

void TimerExecuter::SaveData() { RecordStore::Current().Save(_storageKey, nlohmann::ordered_json(_storageData)); }

void TimerExecuter::ClearData() { RecordStore::Current().Clear(_storageKey); }

void TimerExecuter::ClearOfflineTicks() {
    _storageData.OfflineTicks = 0;
    // Saved at once, or the next load could bring the spent offline time back.
    SaveData();
}

void TimerExecuter::OnDownloadStorage() {
    const auto cached = RecordStore::GetCacheData<TimerStorageData>(_storageKey);
    if (!cached) {
        // The same player without a downloaded record keeps the one in memory.
        if (!RecordStore::Current().IsPlayerChange()) return;
        LoadData();   // another player without a record of his own: his first login here
        SaveData();
        return;
    }
    // Taken as it is, without LoadData, so a download does not count as a login or add time away.
    _storageData = *cached;
    _loaded = true;
    SaveData();
}

std::int32_t TimerExecuter::AddTimeout(Callback callback, float duration, TimerTickType tickType) {
    // _timer is not set below: it relies on the Reset that GiveBack runs before an object returns
    // to the pool. A duration of 0 is due in the next pass.
    TimeoutObj* obj = GenericPool<TimeoutObj>::Get();
    obj->Id = ++_timeoutIdAcc;
    obj->BegTicks = Now();
    obj->Duration = duration;
    obj->EndTicks = obj->BegTicks + SecondsToTicks(duration);
    obj->Callback = std::move(callback);
    obj->TickType = tickType;
    obj->IsRunning = true;
    obj->IsDestroyed = false;
    _timeoutToAddObjList.push_back(obj);
    return obj->Id;
}

void TimerExecuter::RemoveTimeout(std::int32_t id) {
    // Marked, not erased: this may be called from a callback while RunPass walks the list by
    // index. The sweep after the walk takes it out.
    if (TimeoutObj* obj = GetTimeoutObj(id)) obj->IsDestroyed = true;
}

bool TimerExecuter::ContainsTimeout(std::int32_t id) const { return GetTimeoutObj(id) != nullptr; }

void TimerExecuter::SkipTimeout(std::int32_t id, float skipSec) {
    if (TimeoutObj* obj = GetTimeoutObj(id)) obj->SkipTime(skipSec);
}

void TimerExecuter::WaitTimeout(std::int32_t id, float waitSec) {
    if (TimeoutObj* obj = GetTimeoutObj(id)) obj->WaitTime(waitSec);
}

TimerExecuter::TimeoutObj* TimerExecuter::GetTimeoutObj(std::int32_t id) const { return FindLive(_timeoutObjDict, id); }

std::int32_t TimerExecuter::AddInterval(Callback callback, float intervalSec, TimerTickType tickType) {
    // A period of no time would call back without end.
    if (!(SecondsToTicks(intervalSec) >= 1))
        throw ArgumentError("intervalSec must be above 0 (at least one tick)", "intervalSec");
    // Taken after the check, so a refused period costs the pool no object.
    TimeIntervalObj* obj = GenericPool<TimeIntervalObj>::Get();
    obj->Reset();
    obj->Id = ++_timeIntervalIdAcc;
    obj->TickType = tickType;
    obj->Callback = std::move(callback);
    obj->BasicIntervalTicks = SecondsToTicks(intervalSec);
    obj->LastTicks = Now();
    obj->NextTicks = obj->LastTicks + obj->BasicIntervalTicks;
    obj->IsRunning = true;
    obj->IsDestroyed = false;
    _timeIntervaToAddlObjList.push_back(obj);
    return obj->Id;
}

void TimerExecuter::RemoveInterval(std::int32_t id) {
    if (TimeIntervalObj* obj = GetInterval(id)) obj->IsDestroyed = true;
}

bool TimerExecuter::ContainsInterval(std::int32_t id) const { return GetInterval(id) != nullptr; }

void TimerExecuter::SkipInterval(std::int32_t id, float skipSec) {
    if (TimeIntervalObj* obj = GetInterval(id)) obj->Skip(skipSec);
}

void TimerExecuter::WaitInterval(std::int32_t id, float waitSec) {
    if (TimeIntervalObj* obj = GetInterval(id)) obj->Wait(waitSec);
}

void TimerExecuter::PauseInterval(std::int32_t id) {
    if (TimeIntervalObj* obj = GetInterval(id)) obj->Pause();
}

void TimerExecuter::ResumeInterval(std::int32_t id) {
    if (TimeIntervalObj* obj = GetInterval(id)) obj->Resume();
}

TimerExecuter::TimeIntervalObj* TimerExecuter::GetInterval(std::int32_t id) const {
    return FindLive(_timeIntervalObjDict, id);
}

// Timeouts run before intervals: an interval added by a timeout's callback joins in the same Tick,
// while a timeout added by an interval's callback waits for the next one.
void TimerExecuter::Tick(float dt) {
    TickTimerData(dt);
    TickTimeout(dt);
    TickInterval(dt);
}

void TimerExecuter::TickTimerData(float dt) {
    _timerSave += dt;
    const Engine::Ticks d = SecondsToTicks(dt);
    _storageData.TotalTicks += d;
    const Engine::Ticks now = Now();
    // The moment LoadData measures the time away from in the next run.
    _storageData.LastTicks = now;
    const int day = DayOfYear(now);
    if (day == _storageData.LastDay) {
        _storageData.TodayTotalTicks += d;
    } else {
        // The first tick of a new day starts the count with its whole dt, even if part of it fell
        // before midnight.
        _storageData.TodayTotalTicks = d;
        _storageData.TotalDays += 1;
        _storageData.LastDay = day;
    }
    // Spaces the saves out, since this runs on every Tick.
    if (_timerSave > _saveCoolDownSec) {
        SaveData();
        _timerSave = 0;
    }
}

void TimerExecuter::TickTimeout(float dt) { RunPass(_timeoutToAddObjList, _timeoutObjDict, _timeoutRemovedIdList, dt); }

void TimerExecuter::TickInterval(float dt) {
    RunPass(_timeIntervaToAddlObjList, _timeIntervalObjDict, _timerIntervalRemovedIdList, dt);
}

} // namespace Quillfen
