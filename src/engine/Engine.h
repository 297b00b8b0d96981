// The frame loop and the state every scene object shares: roots, time, routines, messages, scenes.
// The front-end (window or headless runner) calls Step once a frame; nothing else advances time.
//
// One frame, Step(dt), in this order (a frame clock, when set, first moves by dt):
//   0. platform tasks   work other threads posted through MainThread (finished HTTP downloads)
//   1. input phase      the front-end's input callback (presses, taps, keys)
//   2. messages         host replies sent with SendMessage since the last message phase (so also
//                       those of this frame's platform tasks and input)
//   3. start            Start() of components enabled since the last frame
//   4. update           Update(dt) of every live component, in the order they were added
//   5. routines         every routine whose wait is over
//   6. tweens           every running tween (game or real time)
//   7. animations       every playing animation player, by game time (after tweens, so a clip's
//                       pose is what LateUpdate and the draw see)
//   8. timer phase      the timer engine's callback
//   9. late update      LateUpdate(dt) of every live component
//  10. destroys         objects destroyed during the frame: OnDisable/OnDestroy, then freed
//  11. scene load       a LoadScene asked for during the frame
//  12. draw phase       the front-end's draw callback
// Game time advances by dt * time scale at the start of the frame; real time by dt.
// Every way out of a run (quit, window closed, a stop signal, end of the frames or the script, a bad
// script line) ends in Shutdown between frames: the components save, the worker threads are waited
// for, and only then the data folder's lock goes (FolderLock), so that no other run reads the
// folder before the last save of this one is on disk.
#pragma once

#include "engine/FakeClock.h"
#include "engine/Ref.h"
#include "engine/RoutineScheduler.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {

class Component;
class SceneObject;

class Engine {
public:
    using Phase = std::function<void()>;
    using SceneBuilder = std::function<void()>;

    static Engine& Instance();
    static void ResetForTest();   // destroys every object (with hooks) and forgets all state

    void Step(float dt);
    bool InFrame() const { return _inFrame; }

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    double RealTime() const { return _realTime; }
    std::uint64_t FrameCount() const { return _frameCount; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0; }   // NaN, negative: 0

    // Real seconds until a frame has something to do that is known ahead: 0 when the next frame
    // must run (messages, posted tasks, starts, destroys or a scene load waiting; a tween moving; a
    // clip playing once), else the end of the earliest routine WaitSeconds or tween delay,
    // infinity when none. Not seen: Update and LateUpdate, the timer phase and routines waiting a
    // frame or a condition (checks, some made every frame for good): a front-end that waits on
    // this still steps now and then (the window: GameWindow).
    double NextDueIn() const;

    void SetInputPhase(Phase phase) { _inputPhase = std::move(phase); }
    const Phase& InputPhase() const { return _inputPhase; }
    void SetTimerPhase(Phase phase) { _timerPhase = std::move(phase); }
    void SetDrawPhase(Phase phase) { _drawPhase = std::move(phase); }
    // --now: the fake wall clock that moves only with frames; each Step moves it by dt. Null: none.
    void SetFrameClock(std::shared_ptr<FakeClock> clock) { _frameClock = std::move(clock); }

    void RegisterScene(std::string name, SceneBuilder builder);
    void LoadScene(const std::string& name);   // at the end of the current frame, or now between frames
    const std::string& SceneName() const { return _sceneName; }

    // Queued; delivered to the handler of the active object of that name in the next message phase.
    void SendMessage(std::string objectName, std::string handler, std::string text);

    void RequestQuit() { _quitRequested = true; }
    // Asked by the game or the window, or a stop signal came (StopSignals): the loop ends after
    // the frame in hand.
    bool QuitRequested() const;
    // The run is over: OnApplicationQuit of every live component (in hierarchy order), then the
    // HTTP transfers are aborted and every worker thread is waited for, so that nothing still
    // running meets the statics the exit destroys; last the data folder's lock is released. Between
    // frames; a second call does nothing. Whatever must be on disk before another run may start
    // (a writer thread's last save) is finished before the lock goes, here.
    void Shutdown();

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    RoutineScheduler& Routines() { return _routines; }

    // Runs fn; an exception is logged at error severity as "<what>: <message>" and swallowed.
    template <class F>
    static bool Guard(std::string_view what, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            LogException(what, std::current_exception());
            return false;
        }
    }
    static void LogException(std::string_view what, std::exception_ptr error);

private:
    friend class SceneObject;
    friend class Component;

    struct Message {
        std::string objectName, handler, text;
    };

    Engine() = default;
    void DeliverMessages();
    void RunStarts();
    void RunUpdates(bool late);
    void RunDestroys();
    void LoadSceneNow(const std::string& name);
    void CompactUpdateList();

    void AddRoot(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* root);
    void Register(Component* component);
    void Unregister(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(SceneObject* object);
    void CallHook(Component* component, std::string_view hook, void (Component::*fn)());

    std::vector<std::unique_ptr<SceneObject>> _roots;
    // Null where a component was removed or its object destroyed; compacted at frame end. LateUpdate
    // has a list of its own so that a frame walks only the components that have each hook.
    std::vector<Component*> _updateList, _lateUpdateList;
    std::size_t _updateHoles = 0;
    std::vector<Ref<Component>> _pendingStart, _startBatch;
    std::vector<Ref<SceneObject>> _destroyQueue, _destroyBatch;
    std::vector<Message> _messages, _messageBatch;
    RoutineScheduler _routines;
    std::map<std::string, SceneBuilder, std::less<>> _scenes;
    std::string _sceneName;
    std::string _pendingScene;
    Phase _inputPhase, _timerPhase, _drawPhase;
    std::shared_ptr<FakeClock> _frameClock;
    float _deltaTime = 0, _unscaledDeltaTime = 0, _timeScale = 1;
    double _gameTime = 0, _realTime = 0;
    std::uint64_t _frameCount = 0;
    bool _inFrame = false;
    bool _quitRequested = false;
    bool _shutDown = false;
};

} // namespace Quillfen::Engine
