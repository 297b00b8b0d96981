/*
 * Turns changes of enabled state and activity into paired hook calls, with _live recording which
 * side of the pair ran last.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace Quillfen::Engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // On an inactive object only the flag changes; WakeUp reads it later.
    if (!_object || !_object->ActiveInHierarchy()) return;
    if (enabled)
        WakeUp();
    else
        GoIdle();
}

void Component::WakeUp() {
    Engine& engine = Engine::Instance();
    if (!_awoken) {
        // Set before the hook, so a nested WakeUp cannot run Awake twice.
        _awoken = true;
        engine.CallHook(this, "Awake", &Component::Awake);
    }
    // Awake may have disabled it or deactivated its object.
    if (_enabled && !_live && _object->ActiveInHierarchy()) {
        // Set before OnEnable, so that disabling the component inside that hook still reaches
        // OnDisable.
        _live = true;
        engine.CallHook(this, "OnEnable", &Component::OnEnable);
        if (!_started) engine.QueueStart(this);
    }
}

void Component::GoIdle() {
    // Without this, a component that never went live would get OnDisable.
    if (!_live) return;
    _live = false;
    Engine::Instance().CallHook(this, "OnDisable", &Component::OnDisable);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Instance().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Instance().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Instance().Routines().StopAllOf(this); }

} // namespace Quillfen::Engine
