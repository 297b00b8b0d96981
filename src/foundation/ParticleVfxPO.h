// A pooled particle effect: Play() starts every emitter under it and, after the longest of their
// durations in game seconds, gives the effect back to its pool.
#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "foundation/CustomPoolGO.h"
#include "foundation/ParticleEmitter.h"

#include <vector>

namespace Quillfen {

class ParticleVfxPO : public CustomPoolGO {
public:
    // Played again before it ended: the return is counted from the latest Play.
    void Play();
    float Duration();   // the longest emitter duration, 0 without emitters

    void Awake() override;

private:
    void CollectEmitters();
    Engine::Routine ReturnAfter(float seconds);

    std::vector<Engine::Ref<ParticleEmitter>> _particleSystems;
    float _duration = 0;
    bool _collected = false;
    Engine::RoutineHandle _returnRoutine;
};

} // namespace Quillfen
