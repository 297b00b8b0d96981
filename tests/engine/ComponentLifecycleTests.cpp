/*
 * Drives scene objects and their components through frames, scene loads and shutdown, and checks
 * which hooks run and in what order. Recorder components append to one shared list, so a test
 * typically clears it after its setup, takes a single step and compares the whole sequence. Some
 * hooks run inside the call that causes them, such as AddComponent or SetActive, while others wait
 * for Frames to move the engine on. The engine is a single instance reached through Instance().
 */
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/WorkerThreads.h"
#include "support/QuillfenTest.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Engine;

namespace {

// Shared by all recorders because the tests compare the order of hooks across objects, which
// separate lists would lose.
std::vector<std::string> g_calls;

// Records every hook it receives, prefixed with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : _label(std::move(label)) {}
    void Awake() override { g_calls.push_back(_label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(_label + ".OnEnable"); }
    void Start() override { g_calls.push_back(_label + ".Start"); }
    void Update(float) override { g_calls.push_back(_label + ".Update"); }
    void LateUpdate(float) override { g_calls.push_back(_label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(_label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_label + ".OnDestroy"); }
    void OnApplicationQuit() override { g_calls.push_back(_label + ".OnApplicationQuit"); }

private:
    std::string _label;
};

// Creates an object from inside the update pass, where a new component could wrongly join the
// frame already running. The flag limits it to one object, so later frames show only that object's
// hooks.
class Spawner : public Component {
public:
    void Update(float) override {
        if (!_spawned) {
            _spawned = true;
            SceneObject::Create("late")->AddComponent<Recorder>("late");
        }
    }

private:
    bool _spawned = false;
};

class Thrower : public Component {
public:
    int updates = 0;
    void Update(float) override {
        // Counted before the throw, so updates tells how often the hook was entered although it
        // never completes.
        ++updates;
        throw std::runtime_error("boom in update");
    }
};

class LifecycleTest : public Test::QuillfenTest {
protected:
    // The list outlives each fixture, so what an earlier test recorded has to go before the next
    // one begins.
    LifecycleTest() { g_calls.clear(); }
};

} // namespace

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrderOverAFrame) {
    SceneObject::Create("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    // Awake and OnEnable already ran inside AddComponent; Start waits for the first frame and
    // comes before that frame's Update.
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ShutdownTellsEveryLiveComponentOnceInHierarchyOrderAndNoOneElse) {
    SceneObject* parent = SceneObject::Create("p");
    parent->AddComponent<Recorder>("p");
    SceneObject::Create("c", parent)->AddComponent<Recorder>("c");
    SceneObject::Create("off")->AddComponent<Recorder>("off")->SetEnabled(false);
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Recorder>("hidden");
    hidden->SetActive(false);
    SceneObject::Create("gone")->AddComponent<Recorder>("gone");
    // Destroy only marks the object until a frame ends, and no frame runs here, so "gone" still
    // exists at shutdown and must be passed over because of its mark.
    SceneObject::Destroy(SceneObject::FindRoot("gone"));
    g_calls.clear();
    Quillfen::Engine::Engine::Instance().Shutdown();
    // The second call must add nothing to the list. Quit hooks go parent first, the reverse of the
    // order used for disabling and destroying.
    Quillfen::Engine::Engine::Instance().Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnApplicationQuit", "c.OnApplicationQuit"}));
    EXPECT_TRUE(Engine::Engine::Instance().QuitRequested());
}

TEST_F(LifecycleTest, ShutdownWaitsForTheWorkerThreadsStillRunning) {
    std::atomic<bool> release{false}, finished{false};
    auto pending = WorkerThreads::Run([&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Keeps the worker busy after its release, so finished is very likely still false when
        // Shutdown begins and the check below depends on the waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
        return 7;
    });
    EXPECT_EQ(WorkerThreads::RunningCount(), 1u);
    // Has to come before Shutdown, which waits for a worker that loops until release is set; the
    // other way round the test would hang.
    release = true;
    Quillfen::Engine::Engine::Instance().Shutdown();
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(WorkerThreads::RunningCount(), 0u);
    // The result stays readable through the future after the worker has ended.
    EXPECT_EQ(pending.get(), 7);
}

TEST_F(LifecycleTest, AComponentOnAnInactiveObjectWakesWhenTheObjectIsActivated) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", parent);
    // The child is active itself, but its parent is not, so even Awake is held back. It then runs
    // inside the parent's SetActive(true), without a frame.
    child->AddComponent<Recorder>("c");
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenFirstAndStopsTheirUpdates) {
    SceneObject* parent = SceneObject::Create("p");
    parent->AddComponent<Recorder>("p");
    SceneObject::Create("c", parent)->AddComponent<Recorder>("c");
    Frames(1);
    g_calls.clear();
    // The hooks run within this call, the child's before the parent's, so a child is disabled
    // while its parent has not yet been.
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "p.OnDisable"}));
    g_calls.clear();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    SceneObject* parent = SceneObject::Create("p");
    parent->AddComponent<Recorder>("p");
    SceneObject* child = SceneObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    Frames(1);
    g_calls.clear();
    // The raw pointers dangle once the frame has removed the objects. A Ref turns false instead,
    // so only the Refs are tested after that.
    Ref<SceneObject> parentRef(parent), childRef(child);
    SceneObject::Destroy(parent);
    EXPECT_TRUE(parentRef);   // still there until the frame ends
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(g_calls.empty());
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // A destroyed object gets no Update in its last frame; children go first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, AnObjectMovedUnderADestroyedParentGoesWithIt) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* moved = SceneObject::Create("m");
    moved->AddComponent<Recorder>("m");
    Frames(1);
    g_calls.clear();
    Ref<SceneObject> movedRef(moved);
    SceneObject::Destroy(parent);
    // The parent is already marked here, so SetParent has to pass the mark on at once; Destroy ran
    // while the object was not yet a child.
    moved->SetParent(parent);
    EXPECT_TRUE(moved->IsDestroyed());
    Frames(1);
    EXPECT_FALSE(movedRef);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"m.OnDisable", "m.OnDestroy"}));
}

TEST_F(LifecycleTest, AnObjectCreatedDuringUpdateStartsInTheNextFrame) {
    SceneObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    // Woken at once, but neither started nor updated in the frame that made it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheNextFrameRunsNormally) {
    auto* thrower = SceneObject::Create("bad")->AddComponent<Thrower>();
    SceneObject::Create("good")->AddComponent<Recorder>("good");
    // The exception is caught around the hook, not the frame: "good" comes after "bad" and still
    // gets both updates. The thrower is not switched off either, hence two updates and two log
    // entries.
    Frames(2);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(log.Count("boom in update"), 2u);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Exception in Update of bad: boom in update"));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "good.Update"), 2);
}

TEST_F(LifecycleTest, FindWalksPathsAndRootsSurviveSceneLoadsOnlyWhenMarked) {
    Engine::Engine& engine = Engine::Engine::Instance();
    int homeBuilds = 0;
    // The builder keeps homeBuilds by reference, so the scene can be loaded only while this test
    // is running.
    engine.RegisterScene("home", [&] {
        ++homeBuilds;
        SceneObject* root = SceneObject::Create("Main");
        // The inner Create runs first and makes "a" under the root, which then becomes the parent
        // of "b". Find takes a path below the object it is called on, so "a/b" leaves out "Main".
        SceneObject::Create("b", SceneObject::Create("a", root));
    });
    engine.LoadScene("home");
    SceneObject* keeper = SceneObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    SceneObject* main = SceneObject::FindRoot("Main");
    // ASSERT rather than EXPECT, because the lines after these two use the pointers and a null one
    // would crash the run.
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->Find("a/b"), nullptr);
    EXPECT_EQ(main->Find("a/b")->Path(), "Main/a/b");
    EXPECT_EQ(main->Find("a/missing"), nullptr);
    Ref<SceneObject> oldMain(main);

    engine.LoadScene("home");
    EXPECT_EQ(homeBuilds, 2);
    // No frame has run since the load, so LoadScene itself removes the old roots instead of
    // leaving them to the end of a frame as Destroy does.
    EXPECT_FALSE(oldMain);
    EXPECT_NE(SceneObject::FindRoot("Main"), nullptr);
    EXPECT_EQ(SceneObject::FindRoot("keeper"), keeper);
    engine.LoadScene("nowhere");
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "LoadScene: no scene named nowhere"));
}

TEST_F(LifecycleTest, MessagesReachTheNamedObjectAtTheStartOfTheNextFrame) {
    std::vector<std::string> received;
    SceneObject* target = SceneObject::Create("KoSdkMgr");
    target->SetMessageHandler("OnReply", [&](const std::string& text) { received.push_back(text); });
    Engine::Engine& engine = Engine::Engine::Instance();
    // The messages are only queued here. On the next frame the one without a handler is logged and
    // the queue goes on, since the one for a missing object is reported too.
    engine.SendMessage("KoSdkMgr", "OnReply", "{\"a\":1}");
    engine.SendMessage("KoSdkMgr", "NoSuchHandler", "x");
    engine.SendMessage("Nobody", "OnReply", "x");
    EXPECT_TRUE(received.empty());
    Frames(1);
    EXPECT_EQ(received, (std::vector<std::string>{"{\"a\":1}"}));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "KoSdkMgr has no handler NoSuchHandler"));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "no active object named Nobody"));
}

TEST_F(LifecycleTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    Engine::Engine& engine = Engine::Engine::Instance();
    engine.SetTimeScale(0);
    Frames(10, 0.1f);
    EXPECT_DOUBLE_EQ(engine.GameTime(), 0);
    EXPECT_NEAR(engine.RealTime(), 1.0, 1e-5);
    engine.SetTimeScale(2);
    // Five frames of 0.1 s at scale 2 add 1.0 s of game time to the 0 left by the stopped frames.
    // The sums are compared with a tolerance because 0.1f is not exact.
    Frames(5, 0.1f);
    EXPECT_NEAR(engine.GameTime(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(engine.DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(engine.UnscaledDeltaTime(), 0.1f);
    // A scale that is no number of seconds stops game time rather than poisoning it.
    for (float bad : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        engine.SetTimeScale(bad);
        EXPECT_EQ(engine.TimeScale(), 0.0f);
    }
    // Game time must still be 1.0 after this frame. A NaN let through once would stay in the
    // running total for good.
    Frames(1, 0.1f);
    EXPECT_NEAR(engine.GameTime(), 1.0, 1e-5);
}

namespace {
class Marker : public Component {};
class SpecialMarker : public Marker {};
} // namespace

// The first component of the type asked for, also one derived from it, and none until one is added.
TEST_F(LifecycleTest, GetComponentFindsTheFirstOfItsTypeAndOneAddedAfterAnEarlierAsk) {
    SceneObject* object = SceneObject::Create("holder");
    // Asking before anything is added matters: if the miss were remembered, the same question
    // after AddComponent would still answer null.
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    auto* special = object->AddComponent<SpecialMarker>();
    EXPECT_EQ(object->GetComponent<Marker>(), special);
    EXPECT_EQ(object->GetComponent<SpecialMarker>(), special);
    // An exact Marker now exists too, yet the derived one added earlier still wins: order of
    // adding decides, not closeness of type.
    object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), special) << "the first one added";
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    auto* recorder = object->AddComponent<Recorder>("late");
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);
}
