#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace Quillfen::Engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_object || !_object->ActiveInHierarchy()) return;
    Engine& engine = Engine::Instance();
    if (enabled) {
        if (!_awoken) {
            _awoken = true;
            engine.CallHook(this, "Awake", &Component::Awake);
        }
        if (!_live && _enabled) {
            _live = true;
            engine.CallHook(this, "OnEnable", &Component::OnEnable);
            if (!_started) engine.QueueStart(this);
        }
    } else if (_live) {
        _live = false;
        engine.CallHook(this, "OnDisable", &Component::OnDisable);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Instance().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Instance().Routines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Instance().Routines().StopAllOf(this); }

} // namespace Quillfen::Engine
