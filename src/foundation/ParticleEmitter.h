// Stand-in for a particle emitter until the renderer draws particles: it knows its main duration
// and when it was last played. ParticleVfxPO plays every emitter under it.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"

namespace Quillfen {

class ParticleEmitter : public Engine::Component {
public:
    explicit ParticleEmitter(float duration = 0) : _duration(duration) {}

    float Duration() const { return _duration; }   // game seconds of one play
    void SetDuration(float seconds) { _duration = seconds; }

    void Play() {
        _startedAt = Engine::Engine::Instance().GameTime();
        ++_playCount;
    }
    bool IsPlaying() const { return _playCount > 0 && Engine::Engine::Instance().GameTime() < _startedAt + _duration; }
    int PlayCount() const { return _playCount; }

private:
    float _duration;
    double _startedAt = 0;
    int _playCount = 0;
};

} // namespace Quillfen
