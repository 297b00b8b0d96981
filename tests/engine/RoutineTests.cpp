/*
 * Checks when a coroutine started on a component is resumed, and what ends it. Small routines
 * append a word to a shared list at each step, so the list shows how far each one came after a
 * given number of frames or seconds. A routine runs up to its first wait inside StartRoutine;
 * after that the frame loop drives it until it returns, throws, is stopped or loses its owner.
 */
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/QuillfenTest.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Quillfen;
using namespace Quillfen::Engine;

namespace {

class Host : public Component {};

class RoutineTest : public Test::QuillfenTest {
protected:
    // Each test gets its own host, made after the base fixture has been constructed.
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> steps;
    std::uint64_t Frame() const { return Engine::Engine::Instance().FrameCount(); }
};

// The coroutine keeps the reference, not a copy of the list, so the list must live as long as the
// routine can still be resumed. The fixture's member does.
Routine Steps(std::vector<std::string>& out, const std::uint64_t& dummy) {
    (void)dummy;
    out.push_back("first");
    co_await NextFrame();
    out.push_back("second");
    co_await WaitSeconds(1.0f);
    out.push_back("third");
}

Routine Throws(std::vector<std::string>& out) {
    out.push_back("before");
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

Routine Child(std::vector<std::string>& out, int frames) {
    // Each pass waits one frame; with a count of zero the child would finish without waiting at
    // all.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    out.push_back("child done");
}

Routine Parent(std::vector<std::string>& out) {
    co_await Child(out, 3);
    out.push_back("parent resumed");
}

// The flag is taken by reference so that each check reads its current value; a copy would stay
// false for good.
Routine Until(std::vector<std::string>& out, const bool& flag) {
    co_await WaitUntil([&flag] { return flag; });
    out.push_back("flag seen");
}

} // namespace

TEST_F(RoutineTest, TheFirstStepRunsInsideStartRoutineAndLaterStepsOnFrames) {
    std::uint64_t unused = 0;
    RoutineHandle handle = host->StartRoutine(Steps(steps, unused));
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(steps.back(), "second");
    // The wait of one second began in the frame that wrote "second". After 0.5 s it still holds,
    // and after 0.5 + 0.6 = 1.1 s it is over.
    AdvanceSeconds(0.5);
    EXPECT_EQ(steps.size(), 2u);
    AdvanceSeconds(0.6);
    EXPECT_EQ(steps.back(), "third");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitSecondsCountsGameTimeSoItStandsStillAtTimeScaleZero) {
    std::uint64_t unused = 0;
    // The returned handle is dropped here, and the routine still runs: its life hangs on the host,
    // not on the handle.
    host->StartRoutine(Steps(steps, unused));
    Frames(1);
    Engine::Engine::Instance().SetTimeScale(0);
    // Many real frames pass but no game time, so "third" must not appear until the scale is back
    // at 1.
    Frames(300);
    EXPECT_EQ(steps.size(), 2u);
    Engine::Engine::Instance().SetTimeScale(1);
    AdvanceSeconds(1.1);
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, AFailingStepIsLoggedAndEndsOnlyThatRoutine) {
    RoutineHandle bad = host->StartRoutine(Throws(steps));
    std::uint64_t unused = 0;
    RoutineHandle good = host->StartRoutine(Steps(steps, unused));
    // Both routines resume in this frame: the first throws, and the second goes on to its timed
    // wait.
    Frames(1);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "routine failed"));
}

TEST_F(RoutineTest, AWaitedChildResumesTheParentInTheFrameItEnds) {
    RoutineHandle parent = host->StartRoutine(Parent(steps));
    // The child waits three frames, so two are not enough to end it.
    Frames(2);
    EXPECT_TRUE(steps.empty());
    Frames(1);   // the child ends in this frame, and the parent goes on in the same frame
    EXPECT_EQ(steps, (std::vector<std::string>{"child done", "parent resumed"}));
    EXPECT_FALSE(parent.IsRunning());
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
    bool flag = false;
    host->StartRoutine(Until(steps, flag));
    Frames(5);
    EXPECT_TRUE(steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"flag seen"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnerOrOnStop) {
    std::uint64_t unused = 0;
    RoutineHandle stopped = host->StartRoutine(Steps(steps, unused));
    host->StopRoutine(stopped);
    EXPECT_FALSE(stopped.IsRunning());
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));

    steps.clear();
    RoutineHandle owned = host->StartRoutine(Steps(steps, unused));
    SceneObject::Destroy(&host->Object());
    // Two seconds is longer than the routine's wait, so "third" would show up here if the routine
    // had outlived its host.
    AdvanceSeconds(2);
    EXPECT_FALSE(owned.IsRunning());
    // The owner lives to the end of the frame of its destroy, so one more step runs, then none.
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Engine::Engine::Instance().Routines().RunningCount(), 0u);
}

namespace {
// The pointer is taken by value, so the suspended coroutine shares ownership of the flag.
Routine UntilShared(std::shared_ptr<bool> flag, std::vector<std::string>& out) {
    // A predicate that owns a shared_ptr: named, so that it is destroyed exactly once.
    auto raised = [flag] { return *flag; };
    co_await WaitUntil(raised);
    out.push_back("shared flag seen");
}
} // namespace

TEST_F(RoutineTest, ANamedPredicateOwningStateIsReleasedOnce) {
    auto flag = std::make_shared<bool>(false);
    host->StartRoutine(UntilShared(flag, steps));
    Frames(2);
    *flag = true;
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"shared flag seen"}));
    // Only the test's own pointer is left. A higher count would mean that the finished coroutine
    // still held a copy, and a lower one that a copy was released twice.
    EXPECT_EQ(flag.use_count(), 1);
}
