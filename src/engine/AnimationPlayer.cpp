/*
 * Binds a clip's tracks to scene nodes and writes their sampled values into transforms, images and
 * labels as time advances. Playing and sampling both go through Resolve and Bind, which fill
 * _targets in track order, so that Apply can pair track i with target i. A playing player sits on
 * one shared list; StepAll advances its entries, then drops those that have ended. _playing says
 * that a clip runs, _listed that the player is on the list, and the two may differ until the next
 * sweep.
 */
#include "engine/AnimationPlayer.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Image.h"
#include "engine/JsonDepth.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Quillfen::Engine {

namespace {

std::vector<Ref<AnimationPlayer>>& Playing() {
    static std::vector<Ref<AnimationPlayer>> playing;
    return playing;
}

bool NeedsImageOrLabel(AnimatedProperty p) { return p == AnimatedProperty::Color || p == AnimatedProperty::Alpha; }

} // namespace

// _clip points into _clips, so it is cleared before the vector is replaced. A clip that was
// playing ends without its callback, and its list entry goes at the next StepAll.
void AnimationPlayer::SetClips(std::vector<AnimationClip> clips, std::string source) {
    _playing = false;
    _clip = nullptr;
    _targets.clear();
    _onComplete = nullptr;
    _clips = std::move(clips);
    _source = std::move(source);
}

// A failed load also drops the clips held before. True means only that the text parsed: ReadAll
// may still have left out bad clips, or all of them.
bool AnimationPlayer::LoadClips(std::string_view path) {
    const ResourceResult file = Resources::Load(path, ResourceKind::Text);
    if (!file) {
        EngineLog::Error("animation " + std::string(path) + ": " + file.error + "; no clips");
        SetClips({}, std::string(path));
        return false;
    }
    // Depth is checked on the raw text, before the parser runs; the parser throws nothing here and
    // marks bad text as discarded.
    const std::optional<std::string> tooDeep = JsonTooDeep(file.data);
    const nlohmann::json document = tooDeep ? nlohmann::json() : nlohmann::json::parse(file.data, nullptr, false);
    if (tooDeep || document.is_discarded()) {
        EngineLog::Error("animation " + std::string(path) + ": " + tooDeep.value_or("not valid JSON") + "; no clips");
        SetClips({}, std::string(path));
        return false;
    }
    SetClips(AnimationClip::ReadAll(document, path), std::string(path));
    return true;
}

const AnimationClip* AnimationPlayer::FindClip(std::string_view name) const {
    for (const AnimationClip& clip : _clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

// All or nothing: the first track that cannot be bound empties _targets, so a clip never plays
// with some of its tracks missing from the start.
bool AnimationPlayer::Bind(const AnimationClip& clip) {
    _targets.clear();
    for (const AnimationTrack& track : clip.tracks) {
        SceneObject* node = track.node.empty() ? &Object() : Object().Find(track.node);
        std::string why;
        if (!node)
            why = "no node " + track.node + " under " + Object().Path();
        else if (track.property == AnimatedProperty::Sprite && !node->GetComponent<Image>())
            why = node->Path() + " has no Image";
        else if (NeedsImageOrLabel(track.property) && !node->GetComponent<Image>() && !node->GetComponent<Label>())
            why = node->Path() + " has neither Image nor Label";
        if (!why.empty()) {
            EngineLog::Error("animation " + _source + ": clip " + clip.name + ": channel " + std::to_string(track.channel) +
                             " (" + (track.node.empty() ? std::string(".") : track.node) + " " +
                             std::string(AnimationClip::PropertyName(track.property)) + "): " + why + "; nothing plays");
            _targets.clear();
            return false;
        }
        _targets.emplace_back(node);
    }
    return true;
}

void AnimationPlayer::Apply(float time) {
    if (!_clip) return;
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < _clip->tracks.size() && i < _targets.size(); ++i) {
        SceneObject* node = _targets[i].Get();
        if (!node) continue;   // a node destroyed under a playing clip is only skipped
        const AnimationTrack& track = _clip->tracks[i];
        RectTransform& rect = node->Rect();
        if (track.property == AnimatedProperty::Sprite) {
            // KeyAt picks the name without blending: with keys at 0, 0.5 and 1, time 0.7 gives
            // index 1.
            if (auto* image = node->GetComponent<Image>()) image->sprite = track.sampler.names[track.sampler.KeyAt(time)];
            continue;
        }
        track.sampler.Evaluate(time, v);
        switch (track.property) {
        case AnimatedProperty::Position: rect.anchoredPosition = {v[0], v[1]}; break;
        case AnimatedProperty::Rotation: rect.rotation = v[0]; break;
        case AnimatedProperty::Scale: rect.scale = {v[0], v[1]}; break;
        case AnimatedProperty::Color:
        case AnimatedProperty::Alpha: {
            const bool alphaOnly = track.property == AnimatedProperty::Alpha;
            auto paint = [&](Color& c) {
                c = alphaOnly ? Color{c.r, c.g, c.b, v[0]} : Color{v[0], v[1], v[2], v[3]};
            };
            if (auto* image = node->GetComponent<Image>()) paint(image->color);
            if (auto* label = node->GetComponent<Label>()) paint(label->color);
            break;
        }
        case AnimatedProperty::Sprite: break;
        }
    }
}

// The name is stored before the lookup, so CurrentClip also reports a clip that was not found.
const AnimationClip* AnimationPlayer::Resolve(std::string_view name) {
    _clipName = std::string(name);
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        EngineLog::Error("animation " + (_source.empty() ? std::string("(no clips)") : _source) + ": no clip named " +
                         _clipName + " on " + Object().Path() + "; nothing plays");
        return nullptr;
    }
    return Bind(*clip) ? clip : nullptr;
}

bool AnimationPlayer::Begin(std::string_view name, bool loop, Done onComplete) {
    Stop();
    _time = 0;
    _loop = loop;
    _clip = Resolve(name);
    const bool shown = _clip != nullptr;
    // A missing clip goes on only when it is to play once and has a callback. It is then listed
    // with a null _clip, which Advance treats as lasting 0 seconds, so the next step completes it.
    if (!shown && (loop || !onComplete)) return false;
    _playing = true;
    _onComplete = std::move(onComplete);
    Apply(0);
    // A player stopped and restarted before the sweep is still on the list; a second entry would
    // advance it twice a frame.
    if (!_listed) {
        _listed = true;
        Playing().emplace_back(this);
    }
    return shown;
}

bool AnimationPlayer::PlayOnce(std::string_view name, Done onComplete) { return Begin(name, false, std::move(onComplete)); }

bool AnimationPlayer::PlayLoop(std::string_view name) { return Begin(name, true, {}); }

void AnimationPlayer::Stop() {
    _playing = false;
    _onComplete = nullptr;
}

bool AnimationPlayer::Sample(std::string_view name, float time) {
    Stop();
    _clip = Resolve(name);
    if (!_clip) return false;
    // For a clip of 2 seconds, time 3 shows the pose at 2 and time -1 the pose at 0.
    _time = std::clamp(time, 0.0f, _clip->duration);
    Apply(_time);
    return true;
}

void AnimationPlayer::Advance(float dt) {
    const float duration = _clip ? _clip->duration : 0;
    _time += dt;
    if (!_loop && _time >= duration) {
        // The last pose is shown exactly: at 0.98 of a 1 second clip, a step of 0.05 gives 1.03,
        // which is cut back to 1.
        _time = duration;
        Apply(duration);
        // Cleared before the callback runs; clearing it afterwards would stop a clip that the
        // callback had just started.
        _playing = false;
        Done done = std::move(_onComplete);   // the callback may play the next clip on this player
        _onComplete = nullptr;
        if (done) Engine::Guard("Exception in animation completion of " + Object().Path(), done);
        return;
    }
    // The overshoot carries into the next round: 2.2 in a 2 second clip becomes 0.2. A zero
    // duration is kept from fmod, which would give NaN.
    if (_loop) _time = duration > 0 ? std::fmod(_time, duration) : 0;
    Apply(_time);
}

void AnimationPlayer::Start() {
    // A clip already started by code wins over autoPlay.
    if (autoPlay.empty() || _playing) return;
    if (autoLoop)
        PlayLoop(autoPlay);
    else
        PlayOnce(autoPlay);
}

void AnimationPlayer::StepAll(float dt) {
    auto& playing = Playing();
    const std::size_t count = playing.size();   // players started during the step advance next frame
    // Indexed because a completion callback may start another player, and growing the vector would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        AnimationPlayer* player = playing[i].Get();
        // Waits while its object is inactive; an object destroyed this frame takes no more writes.
        if (!player || !player->_playing || !player->IsActiveAndEnabled() || player->Object().IsDestroyed()) continue;
        player->Advance(dt);
    }
    // Inactive players stay, since they are still playing, and so does one restarted by its own
    // callback. Clearing _listed lets a dropped player be added again by Begin.
    std::erase_if(playing, [](const Ref<AnimationPlayer>& ref) {
        AnimationPlayer* player = ref.Get();
        if (player && player->_playing && !player->Object().IsDestroyed()) return false;
        if (player) player->_listed = false;
        return true;
    });
}

// Completion callbacks are not run.
void AnimationPlayer::StopAll() {
    for (auto& ref : Playing())
        if (AnimationPlayer* player = ref.Get()) {
            player->_listed = false;
            player->_playing = false;
        }
    Playing().clear();
}

// A missing clip still waiting to report completion counts too.
bool AnimationPlayer::AnyPlayingOnce() {
    return std::any_of(Playing().begin(), Playing().end(), [](const Ref<AnimationPlayer>& r) {
        const AnimationPlayer* player = r.Get();
        return player && player->_playing && !player->_loop && player->IsActiveAndEnabled() && !player->Object().IsDestroyed();
    });
}

// Counts players waiting on inactive objects, but not stopped ones still on the list.
std::size_t AnimationPlayer::PlayingCount() {
    return static_cast<std::size_t>(std::count_if(Playing().begin(), Playing().end(), [](const Ref<AnimationPlayer>& r) {
        return r.Get() && r.Get()->_playing;
    }));
}

} // namespace Quillfen::Engine
