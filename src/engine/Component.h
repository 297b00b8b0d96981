// Base of every behaviour attached to a scene object. The engine calls its hooks; game code never does.
//
// Hook contracts, in the order the engine calls them:
//   1. Awake()        the object is active in the hierarchy for the first time (at once when the
//                     component is added to an active object); called once.
//   2. OnEnable()     the component became enabled and its object active in the hierarchy.
//   3. Start()        before the component's first Update; a component added during a frame starts
//                     in the next frame's update phase.
//   4. Update(dt)     every frame while enabled and active; dt is the scaled frame time.
//   5. LateUpdate(dt) every frame after all Updates, routines and timers.
//   6. OnDisable()    the component was disabled, its object deactivated, or it is being destroyed.
//   7. OnDestroy()    at the end of the frame in which its object was destroyed (only after Awake).
//   8. OnApplicationQuit()  the run is over (Engine::Shutdown), while the component is live:
//                     the last chance to save; no frame follows and OnDestroy never comes.
// An exception thrown by a hook is logged at error severity and abandons that call only.
#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstddef>
#include <limits>

namespace Quillfen::Engine {

class SceneObject;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *_object; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }

    RoutineHandle StartRoutine(Routine routine);        // runs the first step now
    void StopRoutine(const RoutineHandle& handle);      // ends it; its locals are dropped after the step
    void StopAllRoutines();

    const LifeToken& Life() const { return _life; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Engine;

    void WakeUp();   // Awake once, then OnEnable if enabled; the object is active in the hierarchy
    void GoIdle();   // OnDisable if it is live

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;        // OnEnable ran and OnDisable did not yet
    bool _started = false;
    bool _wantsUpdate = false;
    bool _wantsLateUpdate = false;
    std::size_t _updateSlot = std::numeric_limits<std::size_t>::max();
    std::size_t _lateUpdateSlot = std::numeric_limits<std::size_t>::max();
    LifeToken _life;
};

} // namespace Quillfen::Engine
