/*
 * Checks the shared host object on which code without a component of its own can start routines.
 * Instance creates the host on first use and returns the same one until it is destroyed, even
 * across scene loads.
 */
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "foundation/CoroutineExecuter.h"
#include "support/QuillfenTest.h"

using namespace Quillfen;
using Engine::SceneObject;

namespace {

class CoroutineExecuterTest : public Test::QuillfenTest {};

// Never returns by itself. It counts after each wait, so starting it adds nothing and the count
// equals the number of frames stepped.
Engine::Routine CountFrames(int& frames) {
    while (true) {
        co_await Engine::NextFrame();
        ++frames;
    }
}

} // namespace

TEST_F(CoroutineExecuterTest, InstanceMakesOneSurvivingHostAndKeepsIt) {
    CoroutineExecuter& first = CoroutineExecuter::Instance();
    EXPECT_EQ(first.Object().Name(), "CoroutineExecuter");
    EXPECT_EQ(first.Object().Parent(), nullptr);
    EXPECT_TRUE(first.Object().SurvivesSceneLoad());
    EXPECT_EQ(&CoroutineExecuter::Instance(), &first);
    EXPECT_EQ(SceneObject::FindRoot("CoroutineExecuter"), &first.Object());
}

TEST_F(CoroutineExecuterTest, RoutinesOnTheHostRunEveryFrameAcrossSceneLoads) {
    Engine::Engine::Instance().RegisterScene("home", [] { SceneObject::Create("Main"); });
    int frames = 0;
    CoroutineExecuter::Instance().StartRoutine(CountFrames(frames));
    Frames(2);
    Engine::Engine::Instance().LoadScene("home");
    Frames(3);
    // Two frames before the load and three after it: none is lost and none counted twice.
    EXPECT_EQ(frames, 5);
}

TEST_F(CoroutineExecuterTest, AfterTheHostWasDestroyedTheNextInstanceIsAFreshOne) {
    CoroutineExecuter* old = &CoroutineExecuter::Instance();
    SceneObject::Destroy(&old->Object());
    CoroutineExecuter* pending = &CoroutineExecuter::Instance();   // the old one goes at frame end
    // The old host still occupies its memory until the frame ends, so the two addresses are sure
    // to differ.
    EXPECT_NE(pending, old);
    Frames(1);
    EXPECT_EQ(&CoroutineExecuter::Instance(), pending);
    SceneObject::Destroy(&pending->Object());
    Frames(1);
    CoroutineExecuter& fresh = CoroutineExecuter::Instance();
    // By now the earlier host has been freed and its address may be used again, so the test checks
    // the state of the new one instead of comparing pointers.
    EXPECT_FALSE(fresh.Object().IsDestroyed());
    EXPECT_EQ(fresh.Object().Name(), "CoroutineExecuter");
}
