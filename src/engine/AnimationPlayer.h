// Plays named clips (AnimationClip) on the children of its object: once with a completion
// callback, or looped. The engine steps every playing player by game time in its animation phase
// (Engine.h); a skeleton is the same thing, its bones being child objects. A template declares one as
//   { "type": "AnimationPlayer", "clips": "Animations/GameHelpUI.json", "play": "idle", "loop": true }
// with "clips" a resource path or the clips themselves inline; "play" starts a clip at Start.
// Playing a clip stops the one before without its callback. A player whose object is inactive
// waits; one whose object is destroyed ends quietly (no callback, no more writes).
#pragma once

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {

class AnimationPlayer : public Component {
public:
    using Done = std::function<void()>;

    std::string autoPlay;              // a clip to start at Start; empty for none
    bool autoLoop = false;             // whether that clip loops

    // Replaces the clips; source names them in log lines (a resource path, or a template's node).
    void SetClips(std::vector<AnimationClip> clips, std::string source);
    // Reads a clip file from the resources; false, with a log line, when it cannot be read at all.
    bool LoadClips(std::string_view path);
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    const AnimationClip* FindClip(std::string_view name) const;   // null when there is none

    // Starts the clip from its beginning and shows its first pose at once. A clip that is missing
    // or names a node that is not there is logged, shows nothing and returns false; PlayOnce still
    // reports completion at the next animation phase, so that a caller waiting on it goes on.
    bool PlayOnce(std::string_view name, Done onComplete = {});
    bool PlayLoop(std::string_view name);
    void Stop();                        // keeps the current pose; no completion callback
    bool IsPlaying() const { return _playing; }
    const std::string& CurrentClip() const { return _clipName; }   // the last clip started, even when stopped
    float Time() const { return _time; }                           // seconds into the current clip

    // Shows the clip's pose at a time without playing it (a still frame); false as PlayOnce.
    bool Sample(std::string_view name, float time);

    static void StepAll(float dt);      // the engine's animation phase
    static void StopAll();              // forgets every playing player (engine reset)
    static std::size_t PlayingCount();
    // Whether a clip plays once on an active object: its pose changes every frame until it ends.
    // A looped clip never ends, and what it changes shows in the drawing by itself.
    static bool AnyPlayingOnce();

    void Start() override;

private:
    // The clip's tracks resolved to nodes; false (logged) when one is missing or lacks its component.
    bool Bind(const AnimationClip& clip);
    const AnimationClip* Resolve(std::string_view name);   // found and bound, or null (logged)
    void Apply(float time);
    bool Begin(std::string_view name, bool loop, Done onComplete);
    void Advance(float dt);

    std::vector<AnimationClip> _clips;
    std::string _source;
    const AnimationClip* _clip = nullptr;   // null while a missing clip waits to report completion
    std::string _clipName;
    std::vector<Ref<SceneObject>> _targets;   // one per track of _clip
    float _time = 0;
    bool _loop = false;
    bool _playing = false;
    bool _listed = false;                     // on the list of playing players
    Done _onComplete;
};

} // namespace Quillfen::Engine
