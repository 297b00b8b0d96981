/*
 * Runs the frame loop over the scene objects: Step advances the clocks, then hands control to the
 * phases in a fixed order, with hooks, callbacks and message handlers run inside try blocks so
 * that an exception costs one call. Messages, starts, destroys and scene loads asked for during a
 * frame are queued, and a later phase drains them. Removed components leave null slots in the
 * update lists, which CompactUpdateList closes once the updates are over.
 */
#include "engine/Engine.h"

#include "engine/AnimationPlayer.h"
#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/FolderLock.h"
#include "engine/HttpGet.h"
#include "engine/MainThread.h"
#include "engine/SceneObject.h"
#include "engine/StopSignals.h"
#include "engine/Tween.h"
#include "engine/WorkerThreads.h"

#include <algorithm>

namespace Quillfen::Engine {

Engine& Engine::Instance() {
    // Never destroyed: components freed during static destruction could reach services already gone.
    static Engine* instance = new Engine();
    return *instance;
}

// Tears the objects down before the state is cleared, so their hooks still run against a working
// engine, and messages or starts those hooks queue are dropped afterwards.
void Engine::ResetForTest() {
    Engine& e = Instance();
    for (auto& root : e._roots) {
        if (!root->_pendingDestroy) {
            root->MarkDestroyed();
            e._destroyQueue.emplace_back(root.get());
        }
    }
    e.RunDestroys();
    e._roots.clear();
    e._routines.Clear();
    Tween::KillAll();
    AnimationPlayer::StopAll();
    e._updateList.clear();
    e._lateUpdateList.clear();
    e._updateHoles = 0;
    e._pendingStart.clear();
    e._destroyQueue.clear();
    e._messages.clear();
    e._scenes.clear();
    e._sceneName.clear();
    e._pendingScene.clear();
    e._inputPhase = e._timerPhase = e._drawPhase = nullptr;
    e._frameClock.reset();
    e._deltaTime = e._unscaledDeltaTime = 0;
    e._timeScale = 1;
    e._gameTime = e._realTime = 0;
    e._frameCount = 0;
    e._inFrame = false;
    e._quitRequested = false;
    e._shutDown = false;
}

void Engine::LogException(std::string_view what, std::exception_ptr error) {
    std::string line(what);
    line += ": ";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        line += ex.what();
    } catch (...) {
        line += "unknown exception";
    }
    EngineLog::Error(line);
}

namespace {

// Appends an object's live components before those of its children, and skips a destroyed object
// together with everything below it.
void CollectLive(const SceneObject& object, std::vector<Ref<Component>>& out) {
    if (object.IsDestroyed()) return;
    for (const auto& c : object.Components())
        if (c->IsActiveAndEnabled()) out.emplace_back(c.get());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectLive(*object.Child(i), out);
}

} // namespace

bool Engine::QuitRequested() const { return _quitRequested || StopSignals::Raised(); }

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    _quitRequested = true;
    if (StopSignals::Raised())
        EngineLog::Info(std::string(StopSignals::Name(StopSignals::Number())) + ": the records are saved and the run ends");
    // The list first: a hook that adds or destroys objects changes nothing of who is called.
    std::vector<Ref<Component>> live;
    for (const auto& root : _roots) CollectLive(*root, live);
    // Each entry is looked up again, because an earlier hook in this loop may have disabled or
    // freed a later component.
    for (auto& ref : live)
        if (Component* c = ref.Get(); c && c->_live) CallHook(c, "OnApplicationQuit", &Component::OnApplicationQuit);
    HttpGet::AbortAll();
    WorkerThreads::JoinAll();
    FolderLock::Release();
}

void Engine::Step(float dt) {
    if (_frameClock) _frameClock->AdvanceSeconds(dt);
    _inFrame = true;
    ++_frameCount;
    _unscaledDeltaTime = dt;
    // With dt 0.1 and a time scale of 0.5, game time moves 0.05 and real time 0.1. Both move
    // before the phases run, so input and messages already see the new times.
    _deltaTime = dt * _timeScale;
    _gameTime += _deltaTime;
    _realTime += dt;

    MainThread::RunPosted();
    if (_inputPhase) Guard("Exception in input", _inputPhase);
    DeliverMessages();
    RunStarts();
    RunUpdates(false);
    _routines.Step();
    Tween::Step(_deltaTime, _unscaledDeltaTime);
    AnimationPlayer::StepAll(_deltaTime);
    if (_timerPhase) Guard("Exception in timers", _timerPhase);
    RunUpdates(true);
    RunDestroys();
    CompactUpdateList();
    // The name is taken out before the load. _inFrame is still true here, so a builder that calls
    // LoadScene stores a new name, and that scene loads at the end of the next frame.
    if (!_pendingScene.empty()) LoadSceneNow(std::exchange(_pendingScene, {}));
    if (_drawPhase) Guard("Exception in draw", _drawPhase);
    _inFrame = false;
}

double Engine::NextDueIn() const {
    if (!_messages.empty() || !_pendingStart.empty() || !_destroyQueue.empty() || !_pendingScene.empty() ||
        MainThread::HasPosted() || AnimationPlayer::AnyPlayingOnce())
        return 0;
    double due = Tween::NextDueIn(_timeScale);
    if (due <= 0) return 0;
    const double routines = _routines.NextDueIn(_gameTime);   // in game seconds
    if (routines <= 0) return 0;
    // Routine waits count game seconds, so they are converted to real ones: 2 seconds left at
    // scale 0.5 are 4 real seconds. At scale 0 game time stands still and no such wait can end,
    // which leaves the tweens' answer alone.
    if (_timeScale > 0) due = std::min(due, routines / _timeScale);
    return due;
}

void Engine::DeliverMessages() {
    if (_messages.empty()) return;
    // Swapping leaves _messages empty for what handlers send meanwhile; those wait for the next
    // frame, so two handlers answering each other cannot hold this loop forever.
    std::swap(_messages, _messageBatch);
    for (const Message& m : _messageBatch) {
        SceneObject* target = SceneObject::FindAnywhere(m.objectName);
        if (!target) {
            EngineLog::Error("SendMessage: no active object named " + m.objectName + "; " + m.handler + " dropped");
            continue;
        }
        const SceneObject::MessageHandler* handler = target->FindMessageHandler(m.handler);
        if (!handler) {
            EngineLog::Error("SendMessage: " + m.objectName + " has no handler " + m.handler + "; message dropped");
            continue;
        }
        SceneObject::MessageHandler call = *handler;   // the handler may replace itself
        Guard("Exception in message " + m.handler, [&] { call(m.text); });
    }
    _messageBatch.clear();
}

void Engine::RunStarts() {
    if (_pendingStart.empty()) return;
    std::swap(_pendingStart, _startBatch);
    for (auto& ref : _startBatch) {
        Component* c = ref.Get();
        // _started keeps Start to one call even if a component is queued twice. An idle one is
        // dropped from the queue here, so it needs queueing again to get its Start.
        if (!c || c->_started || !c->_live || c->_object->_pendingDestroy) continue;
        c->_started = true;
        CallHook(c, "Start", &Component::Start);
    }
    _startBatch.clear();
}

void Engine::RunUpdates(bool late) {
    const float dt = _deltaTime;
    const std::vector<Component*>& list = late ? _lateUpdateList : _updateList;
    // Walked by index, since Register may push to this vector during the loop and a reallocation
    // would invalidate iterators.
    const std::size_t count = list.size();   // components added during the loop wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Components of an object destroyed during the frame have left the lists already.
        if (!c || !c->_live || !c->_started) continue;
        try {
            if (late)
                c->LateUpdate(dt);
            else
                c->Update(dt);
        } catch (...) {
            LogException(std::string("Exception in ") + (late ? "LateUpdate of " : "Update of ") + c->_object->Path(),
                         std::current_exception());
        }
    }
}

void Engine::CallHook(Component* component, std::string_view hook, void (Component::*fn)()) {
    try {
        (component->*fn)();
    } catch (...) {
        LogException("Exception in " + std::string(hook) + " of " + component->_object->Path(), std::current_exception());
    }
}

void Engine::RunDestroys() {
    // Hooks run by the teardown may destroy further objects; these land in the emptied queue, and
    // the loop repeats until none are left, so they are freed in the same pass.
    while (!_destroyQueue.empty()) {
        std::swap(_destroyQueue, _destroyBatch);
        for (auto& ref : _destroyBatch) {
            SceneObject* object = ref.Get();
            if (!object) continue;   // went with a parent destroyed earlier in this batch
            object->TearDown();
            std::unique_ptr<SceneObject> owned = object->Detach();
            owned.reset();
        }
        _destroyBatch.clear();
    }
}

void Engine::CompactUpdateList() {
    if (_updateHoles == 0) return;
    std::erase(_updateList, nullptr);
    std::erase(_lateUpdateList, nullptr);
    // After [A, null, C] shrinks to [A, C], C moves from slot 2 to slot 1; without the new number
    // Unregister would miss it and leave its pointer in the list.
    for (std::size_t i = 0; i < _updateList.size(); ++i) _updateList[i]->_updateSlot = i;
    for (std::size_t i = 0; i < _lateUpdateList.size(); ++i) _lateUpdateList[i]->_lateUpdateSlot = i;
    _updateHoles = 0;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) { _scenes[std::move(name)] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (_inFrame)
        _pendingScene = name;
    else
        LoadSceneNow(name);
}

// An unknown name leaves the current scene untouched. Otherwise the old objects are torn down and
// freed before the builder runs, except roots marked to survive the load.
void Engine::LoadSceneNow(const std::string& name) {
    auto it = _scenes.find(name);
    if (it == _scenes.end()) {
        EngineLog::Error("LoadScene: no scene named " + name);
        return;
    }
    for (auto& root : _roots) {
        if (root->_survivesLoad || root->_pendingDestroy) continue;
        root->MarkDestroyed();
        _destroyQueue.emplace_back(root.get());
    }
    RunDestroys();
    CompactUpdateList();
    _sceneName = name;
    // A copy, so that a builder which registers its own scene name again does not replace the
    // function being run.
    SceneBuilder build = it->second;
    Guard("Exception in building scene " + name, build);
}

void Engine::SendMessage(std::string objectName, std::string handler, std::string text) {
    _messages.push_back({std::move(objectName), std::move(handler), std::move(text)});
}

void Engine::AddRoot(std::unique_ptr<SceneObject> root) { _roots.push_back(std::move(root)); }

std::unique_ptr<SceneObject> Engine::TakeRoot(SceneObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [root](const auto& r) { return r.get() == root; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void Engine::Register(Component* component) {
    if (component->_wantsUpdate) {
        component->_updateSlot = _updateList.size();
        _updateList.push_back(component);
    }
    if (component->_wantsLateUpdate) {
        component->_lateUpdateSlot = _lateUpdateList.size();
        _lateUpdateList.push_back(component);
    }
}

// Clears the slot instead of erasing it, so positions stay valid for a RunUpdates loop in
// progress. An unregistered component holds the largest size_t as its slot, which fails the range
// check, so a second call changes nothing.
void Engine::Unregister(Component* component) {
    const std::size_t slot = component->_updateSlot;
    if (slot < _updateList.size() && _updateList[slot] == component) {
        _updateList[slot] = nullptr;
        ++_updateHoles;
    }
    const std::size_t lateSlot = component->_lateUpdateSlot;
    if (lateSlot < _lateUpdateList.size() && _lateUpdateList[lateSlot] == component) {
        _lateUpdateList[lateSlot] = nullptr;
        ++_updateHoles;
    }
    component->_updateSlot = component->_lateUpdateSlot = static_cast<std::size_t>(-1);
}

void Engine::QueueStart(Component* component) { _pendingStart.emplace_back(component); }

void Engine::QueueDestroy(SceneObject* object) { _destroyQueue.emplace_back(object); }

} // namespace Quillfen::Engine
