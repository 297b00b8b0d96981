/*
 * Runs coroutines in steps from a list of shared RoutineState records. Start takes over the
 * coroutine frame and runs its first step; each co_await passes through an await_transform
 * overload that writes the wait into the state, and Step later tests that wait and resumes the
 * routine. Ending a routine only sets a flag, and its frame is destroyed in DropFinished, once no
 * step is running in it. The routine being stepped is kept in one plain pointer, so stepping
 * belongs on a single thread.
 */
#include "engine/Routine.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Quillfen::Engine {

namespace {
// Null outside a step. Steps can nest, so Resume saves and restores it.
RoutineState* s_current = nullptr;

// A routine that suspends in frame 10 gets notBeforeFrame 11, which WaitIsOver and ResumeWaitersOf
// both respect.
void SuspendUntilNextFrame(RoutineState& state, RoutineState::WaitKind kind) {
    state.wait = kind;
    state.notBeforeFrame = Engine::Instance().FrameCount() + 1;
}
} // namespace

// False as soon as the routine is marked finished, while operator bool stays true until its state
// has been dropped.
bool RoutineHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->finished;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

// Release empties the handle when the scheduler takes the frame over, so the frame is not
// destroyed a second time here.
Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// The frame limit applies along with the time: at game time 12 a wait of 0.5 ends in the first
// later frame whose time is at least 12.5, and a wait of 0 still lasts until the next frame.
std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    SuspendUntilNextFrame(*state, RoutineState::WaitKind::Seconds);
    state->untilGameTime = Engine::Instance().GameTime() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    SuspendUntilNextFrame(*state, RoutineState::WaitKind::Frame);
    return {};
}

// The predicate is already in the state: WaitUntil is evaluated as the operand of co_await, before
// this call. It must not be cleared here.
std::suspend_always Routine::promise_type::await_transform(WaitUntilTag) {
    SuspendUntilNextFrame(*state, RoutineState::WaitKind::Until);
    return {};
}

void Detail::SetWaitPredicate(std::function<bool()> predicate) {
    RoutineState* current = RoutineScheduler::Current();
    if (!current) throw std::logic_error("WaitUntil outside a routine: co_await it inside a routine step");
    current->predicate = std::move(predicate);
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Wait&& wait) {
    std::weak_ptr<RoutineState> other = std::move(wait.other._state);
    // An ended routine or an empty handle makes the awaiter ready, so the caller goes on without
    // suspending.
    if (!RoutineHandle(other).IsRunning()) return {true};
    SuspendUntilNextFrame(*state, RoutineState::WaitKind::Routine);
    state->other = std::move(other);
    return {false};
}

// The child's first step runs inside the parent's current step. If it ends there without waiting,
// the parent does not suspend at all.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Routine&& child) {
    const Component* owner = state->hasOwner ? state->owner : nullptr;
    RoutineHandle handle = Engine::Instance().Routines().Start(owner, std::move(child));
    return await_transform(Wait{std::move(handle)});
}

RoutineState* RoutineScheduler::Current() { return s_current; }

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    // An empty Routine, such as one moved from, gives an empty handle.
    if (!state->handle) return {};
    // Must be set before the first resume, because the await_transform overloads write through
    // this pointer.
    state->handle.promise().state = state.get();
    if (owner) {
        state->owner = owner;
        state->ownerLife = owner->Life().Watch();
        state->hasOwner = true;
    }
    // Listed before its first step, so that a StopAllOf made during that step finds it.
    _routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

// Only marks the routine, so a routine may stop itself. Those waiting on it notice in their next
// WaitIsOver.
void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle._state.lock()) Finish(*state);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& state : _routines)
        if (state->hasOwner && state->owner == owner) Finish(*state);
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineState::WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    // When a step of A starts B, this points to B during B's first step and to A again afterwards.
    RoutineState* outer = std::exchange(s_current, &state);
    state.handle.resume();
    s_current = outer;
    state.running = false;
    // The promise can still be read after the body has ended, because final_suspend keeps the
    // frame until it is destroyed explicitly.
    auto& promise = state.handle.promise();
    if (promise.error) {
        Engine::LogException("Exception in routine step", std::exchange(promise.error, nullptr));
        Finish(state);
    } else if (state.handle.done()) {
        Finish(state);
    }
    // Also covers a routine that was stopped during its own step and then suspended normally.
    if (state.finished) ResumeWaitersOf(state);
}

void RoutineScheduler::ResumeWaitersOf(const RoutineState& finished) {
    // A routine waiting on this one goes on in the same frame, as if the wait had been a call.
    const std::uint64_t frame = Engine::Instance().FrameCount();
    // By index, since a resumed waiter may start routines and so grow the list.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        RoutineState* waiter = _routines[i].get();
        if (waiter->finished || waiter->running || waiter->wait != RoutineState::WaitKind::Routine) continue;
        // A waiter that suspended in this very frame is left for Step in the next one.
        if (waiter->notBeforeFrame > frame || waiter->other.lock().get() != &finished) continue;
        if (waiter->hasOwner && waiter->ownerLife.expired()) continue;
        Resume(*waiter);
    }
}

void RoutineScheduler::Finish(RoutineState& state) { state.finished = true; }

bool RoutineScheduler::WaitIsOver(RoutineState& state) {
    const Engine& engine = Engine::Instance();
    // Tested first, so a predicate is not called in the frame in which its wait began.
    if (engine.FrameCount() < state.notBeforeFrame) return false;
    switch (state.wait) {
    case RoutineState::WaitKind::None:
    case RoutineState::WaitKind::Frame: return true;
    case RoutineState::WaitKind::Seconds: return engine.GameTime() >= state.untilGameTime;
    case RoutineState::WaitKind::Until: {
        bool over = false;
        // A condition that throws ends the routine; over stays false, so it is not resumed either.
        if (!Engine::Guard("Exception in routine wait condition", [&] { over = state.predicate(); })) Finish(state);
        return over;
    }
    case RoutineState::WaitKind::Routine: {
        auto other = state.other.lock();
        // A state that is gone belonged to a routine already dropped, which counts as ended.
        return !other || other->finished;
    }
    }
    return true;
}

void RoutineScheduler::Step() {
    // Indexes, not iterators: a step may start new routines, which are appended.
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        // The raw pointer survives growth of the list, which moves the shared pointers but not the
        // states they own.
        RoutineState* state = _routines[i].get();
        if (state->finished || state->running) continue;
        if (state->hasOwner && state->ownerLife.expired()) {
            Finish(*state);
            continue;
        }
        // Checked again because the predicate may have stopped its own routine or thrown.
        if (WaitIsOver(*state) && !state->finished) Resume(*state);
    }
    DropFinished();
}

void RoutineScheduler::DropFinished() {
    // The live ones close up in order, the finished move to the graveyard: both lists keep their
    // room, where a stable partition would take a buffer every time.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        std::shared_ptr<RoutineState>& state = _routines[i];
        // With A live, B finished and C live, C moves to slot 1, B goes to the graveyard and the
        // list is cut to 2. A finished routine still inside its step is kept, as its frame is in
        // use.
        if (!state->finished || state->running) {
            if (kept != i) _routines[kept] = std::move(state);
            ++kept;
        } else {
            _graveyard.push_back(std::move(state));
        }
    }
    if (_graveyard.empty()) return;
    // Moved out before the frames go: a local's destructor may start another routine.
    _routines.resize(kept);
    for (auto& state : _graveyard) {
        if (state->handle) state->handle.destroy();
        state->handle = {};
    }
    _graveyard.clear();
}

// A routine whose step is running is marked too, but its frame waits for a later DropFinished.
void RoutineScheduler::Clear() {
    for (auto& state : _routines) state->finished = true;
    DropFinished();
}

double RoutineScheduler::NextDueIn(double gameTime) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& state : _routines) {
        if (state->finished) continue;
        switch (state->wait) {
        // At game time 10, waits until 10.5 and 12 give 0.5; one already past gives 0, not a
        // negative number.
        case RoutineState::WaitKind::Seconds: due = std::min(due, std::max(0.0, state->untilGameTime - gameTime)); break;
        case RoutineState::WaitKind::Routine: break;   // due when the other one ends, which it tells by itself
        case RoutineState::WaitKind::Frame:
        case RoutineState::WaitKind::Until: break;     // a check made with whatever frame comes next
        // Resume clears the wait, so a live routine without one is in the middle of a step.
        case RoutineState::WaitKind::None: return 0;
        }
    }
    return due;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->finished; }));
}

} // namespace Quillfen::Engine
