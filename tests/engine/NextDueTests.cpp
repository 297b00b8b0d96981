// What the engine tells a front-end that waits: how long until a frame has something to do.
#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MainThread.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "support/QuillfenTest.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <thread>

using namespace Quillfen;
using namespace Quillfen::Engine;

namespace {

// Adds nothing to Component; the routines just need one to run on.
class Host : public Component {};

class NextDueTest : public Test::QuillfenTest {
protected:
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    // In real seconds: 0 asks for a frame at once, and infinity means that no frame is needed
    // until something new happens.
    static double Due() { return Engine::Engine::Instance().NextDueIn(); }
};

Routine WaitTwoSeconds() { co_await WaitSeconds{2.0f}; }
Routine WaitFrames() {
    for (;;) co_await NextFrame();
}
// The routine keeps a reference, so the caller's bool must outlive the checks the engine makes.
Routine WaitForever(const bool& never) { co_await WaitUntil([&never] { return never; }); }

TEST_F(NextDueTest, NothingRunningIsNeverDue) {
    Frames(1);
    EXPECT_TRUE(std::isinf(Due()));
}

TEST_F(NextDueTest, ARoutineWaitingSecondsIsDueWhenTheyEndInRealTime) {
    host->StartRoutine(WaitTwoSeconds());
    Frames(1);
    // The frame just run already counts against the wait. With frames of 1/60 s, 1.983 s would be
    // left, and 3.967 s at half speed.
    const double afterOneFrame = 2.0 - Engine::Engine::Instance().DeltaTime();
    EXPECT_NEAR(Due(), afterOneFrame, 1e-3);
    Engine::Engine::Instance().SetTimeScale(0.5f);   // game time runs at half speed: twice as long
    EXPECT_NEAR(Due(), 2 * afterOneFrame, 1e-3);
    // Game time stands still, so the wait cannot end and nothing is due.
    Engine::Engine::Instance().SetTimeScale(0);
    EXPECT_TRUE(std::isinf(Due()));
}

// A check made every frame for good (a day that may turn) would keep the window awake for ever.
TEST_F(NextDueTest, RoutinesWaitingAFrameOrAConditionAreNotDue) {
    const bool never = false;
    host->StartRoutine(WaitFrames());
    host->StartRoutine(WaitForever(never));
    Frames(2);
    EXPECT_TRUE(std::isinf(Due()));
}

TEST_F(NextDueTest, ATweenIsDueWhileItMovesAndAtTheEndOfItsDelay) {
    Frames(1);   // the host started
    float value = 0;
    Tween::To([&](float v) { value = v; }, 0, 1, 1).SetDelay(0.5f);
    EXPECT_NEAR(Due(), 0.5, 1e-3);
    // The delay and the movement take 1.5 s together: 40 frames end within the movement, 100 in
    // all end after it.
    Frames(40);   // past the delay
    EXPECT_EQ(Due(), 0);
    Frames(60);
    EXPECT_TRUE(std::isinf(Due())) << "over at " << value;
}

TEST_F(NextDueTest, AMessageOrATaskFromAnotherThreadIsDueAtOnceAndTheTaskWakesTheFrontEnd) {
    Engine::Engine::Instance().SendMessage("host", "OnReply", "{}");
    EXPECT_EQ(Due(), 0);
    Frames(1);
    EXPECT_TRUE(std::isinf(Due()));

    int wakes = 0;
    MainThread::SetWakeUp([&] { ++wakes; });
    // The join orders the worker's post before the checks, so the plain int can be read without a
    // race even if the wake-up ran on the worker.
    std::thread([] { MainThread::Post([] {}); }).join();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(Due(), 0);
    Frames(1);
    EXPECT_TRUE(std::isinf(Due()));
}

TEST_F(NextDueTest, AClipPlayedOnceIsDueAndALoopedOneIsLeftToTheDrawing) {
    SceneObject* puppet = SceneObject::Create("puppet");
    SceneObject::Create("Hand", puppet)->AddComponent<Image>();
    auto* player = puppet->AddComponent<AnimationPlayer>();
    // In nlohmann json a braced list of pairs that begin with a string becomes an object, and
    // other lists become arrays. The extra braces round the sampler and the channel make each a
    // list of one.
    const nlohmann::json clip = {
        {"name", "wave"},
        {"samplers", {{{"input", {0, 1}}, {"interpolation", "LINEAR"}, {"output", {0, 10}}}}},
        {"channels", {{{"sampler", 0}, {"target", {{"node", "Hand"}, {"property", "rotation"}}}}}}};
    player->SetClips(AnimationClip::ReadAll(nlohmann::json::array({clip}), "test"), "test");
    ASSERT_TRUE(player->PlayOnce("wave"));
    Frames(1);
    EXPECT_EQ(Due(), 0);
    // The keys end at 1 s, which 70 frames outlast.
    Frames(70);
    EXPECT_TRUE(std::isinf(Due()));
    ASSERT_TRUE(player->PlayLoop("wave"));
    Frames(1);
    EXPECT_TRUE(std::isinf(Due()));
}

} // namespace
