/*
 * Checks that a press of the back key runs the one handler currently set: a newer handler replaces
 * the older, a null one clears it, and an exception ends in the log.
 */
#include "engine/BackKey.h"
#include "support/QuillfenTest.h"

#include <stdexcept>

namespace Quillfen::Test {
namespace {

using Engine::BackKey;

class BackKeyTest : public QuillfenTest {};

TEST_F(BackKeyTest, ThePressGoesToTheLatestHandler) {
    int first = 0, second = 0;
    BackKey::SetHandler([&] { ++first; });
    BackKey::SetHandler([&] { ++second; });
    EXPECT_TRUE(BackKey::Press());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(BackKeyTest, WithoutAHandlerAPressDoesNothing) {
    EXPECT_FALSE(BackKey::Press());
    BackKey::SetHandler([] {});
    BackKey::SetHandler(nullptr);
    EXPECT_FALSE(BackKey::Press());
}

TEST_F(BackKeyTest, AThrowingHandlerIsLoggedAndTheGameGoesOn) {
    BackKey::SetHandler([] { throw std::runtime_error("no screen to close"); });
    // Still true although the handler threw: the result tells that a handler took the press, not
    // that it succeeded.
    EXPECT_TRUE(BackKey::Press());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "back key handler: no screen to close"));
}

} // namespace
} // namespace Quillfen::Test
