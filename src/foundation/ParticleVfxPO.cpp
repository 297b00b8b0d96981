#include "foundation/ParticleVfxPO.h"

#include "engine/SceneObject.h"

#include <algorithm>

namespace Quillfen {

void ParticleVfxPO::Awake() { CollectEmitters(); }

// Templates add components and children one by one, so Awake may come before the emitters
// below exist; an empty collection is made again on first use.
void ParticleVfxPO::CollectEmitters() {
    if (_collected) return;
    std::vector<ParticleEmitter*> found;
    Object().GetComponentsInChildren(found, true);
    _particleSystems.assign(found.begin(), found.end());
    _duration = 0;
    for (ParticleEmitter* emitter : found) _duration = std::max(_duration, emitter->Duration());
    _collected = !found.empty();
}

float ParticleVfxPO::Duration() {
    CollectEmitters();
    return _duration;
}

void ParticleVfxPO::Play() {
    CollectEmitters();
    for (auto& emitter : _particleSystems)
        if (emitter) emitter->Play();
    if (_returnRoutine.IsRunning()) StopRoutine(_returnRoutine);
    _returnRoutine = StartRoutine(ReturnAfter(_duration));
}

Engine::Routine ParticleVfxPO::ReturnAfter(float seconds) {
    co_await Engine::WaitSeconds{seconds};
    // Already inactive means it was given back meanwhile; a second Release would be refused.
    if (IObjectPool<CustomPoolGO>* pool = Pool(); pool && Object().ActiveSelf()) pool->Release(this);
}

} // namespace Quillfen
