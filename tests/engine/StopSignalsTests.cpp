/*
 * Raises real signals in the test process and checks what StopSignals and the engine report
 * afterwards. The fixture installs the handlers before each test body, then removes them and
 * clears the noted signal after it, so one test's signal does not reach the next.
 */
#include "engine/Engine.h"
#include "engine/StopSignals.h"
#include "support/QuillfenTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

using namespace Quillfen::Engine;

namespace {

// A timeout of 0 makes poll return at once, so an idle descriptor gives false instead of hanging
// the test.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

class StopSignalsTest : public Quillfen::Test::QuillfenTest {
protected:
    StopSignalsTest() { StopSignals::Install(); }
    ~StopSignalsTest() override {
        StopSignals::Uninstall();
        StopSignals::ResetForTest();
    }
};

} // namespace

TEST_F(StopSignalsTest, EachStopSignalIsNotedInsteadOfEndingTheProcessAndEndsTheLoopAfterTheFrame) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(StopSignals::Name(signal));
        // The first signal noted is the one kept, so without this the SIGINT round would still
        // report SIGTERM.
        StopSignals::ResetForTest();
        EXPECT_FALSE(StopSignals::Raised());
        EXPECT_FALSE(Engine::Instance().QuitRequested());
        EXPECT_FALSE(Readable(StopSignals::WakeFd()));
        ASSERT_EQ(raise(signal), 0);   // the process goes on
        EXPECT_TRUE(StopSignals::Raised());
        EXPECT_EQ(StopSignals::Number(), signal);
        EXPECT_TRUE(Engine::Instance().QuitRequested());
        EXPECT_TRUE(Readable(StopSignals::WakeFd()));
    }
}

TEST_F(StopSignalsTest, ASecondSignalWhileTheRunEndsChangesNothing) {
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_EQ(StopSignals::Number(), SIGTERM);
    Engine::Instance().Shutdown();
    EXPECT_TRUE(log.Contains("SIGTERM: the records are saved and the run ends"));
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_EQ(StopSignals::Number(), SIGTERM);
}

TEST_F(StopSignalsTest, ASignalTheParentIgnoresStaysIgnored) {
    // The fixture's handlers come off first, so that the next Install finds SIG_IGN in place, as
    // it would at program start.
    StopSignals::Uninstall();
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &old);   // as nohup starts a program
    StopSignals::Install();
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_FALSE(StopSignals::Raised());
    sigaction(SIGHUP, &old, nullptr);
}
