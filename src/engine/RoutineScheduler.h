// Owns every running routine and steps them once a frame (the engine's routine phase).
// Used by Engine and Component; game code starts routines through Component::StartRoutine.
#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {

struct RoutineState {
    enum class WaitKind { None, Seconds, Frame, Until, Routine };

    Routine::Handle handle;
    const Component* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    bool hasOwner = false;
    WaitKind wait = WaitKind::None;
    double untilGameTime = 0;
    std::uint64_t notBeforeFrame = 0;
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> other;
    bool running = false;    // inside a step right now
    bool finished = false;   // returned, failed or stopped
};

class RoutineScheduler {
public:
    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Component* owner);
    void Step();                 // resumes every routine whose wait is over, then drops finished ones
    void Clear();                // drops every routine without running it
    std::size_t RunningCount() const;
    // Game seconds until the earliest WaitSeconds ends; infinity when none waits so. A routine
    // waiting a frame or a condition is a check that goes with whatever frame comes next: it is
    // not counted (some check every frame for as long as the game runs).
    double NextDueIn(double gameTime) const;

    static RoutineState* Current();   // the routine whose step is running, or null

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void ResumeWaitersOf(const RoutineState& finished);
    void DropFinished();
    bool WaitIsOver(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::vector<std::shared_ptr<RoutineState>> _graveyard;   // reused so that steady frames allocate nothing
};

} // namespace Quillfen::Engine
