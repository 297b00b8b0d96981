/*
 * Checks that a std::istream can read lines from a file descriptor and that a stop signal ends a
 * read still waiting for input. The fixture installs the signal handling and opens a pipe; a test
 * writes to one end while std::getline reads the other. Reading ends either when the write end is
 * closed or when SIGTERM arrives.
 */
#include "engine/StopSignals.h"
#include "runner/StopAwareInput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <istream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace Quillfen;

namespace {

class StopAwareInputTest : public ::testing::Test {
protected:
    StopAwareInputTest() {
        Engine::StopSignals::Install();
        EXPECT_EQ(pipe(fds), 0);
    }
    ~StopAwareInputTest() override {
        close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
        Engine::StopSignals::Uninstall();
        Engine::StopSignals::ResetForTest();
    }
    void Write(const std::string& text) { ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    // A value of -1 marks an end that is not open. A test that closes the write end sets it back
    // to -1, so the destructor does not close that number twice.
    int fds[2] = {-1, -1};
};

} // namespace

TEST_F(StopAwareInputTest, ReadsLinesAsTheyComeAndEndsWithTheInput) {
    Runner::StopAwareInput buffer(fds[0]);
    std::istream in(&buffer);
    Write("frames 1\ndump ");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "frames 1");
    Write("store\nquit");
    // Closing the write end gives the reader its end of input, so "quit" comes out as a last line
    // without a newline.
    close(fds[1]);
    fds[1] = -1;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "dump store");
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "quit");
    EXPECT_FALSE(std::getline(in, line));
}

TEST_F(StopAwareInputTest, AStopSignalEndsAWaitForTheNextLineWhileTheInputStaysOpen) {
    Runner::StopAwareInput buffer(fds[0]);
    std::istream in(&buffer);
    Write("frames 1\n");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // The signal comes while the reader waits, from another thread as the kernel may deliver it.
    std::thread signaller([] { kill(getpid(), SIGTERM); });
    EXPECT_FALSE(std::getline(in, line));
    signaller.join();
    EXPECT_TRUE(Engine::StopSignals::Raised());
}
