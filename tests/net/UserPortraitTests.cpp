#include "LocalHttpServer.h"

#include "foundation/EventManager.h"
#include "engine/MainThread.h"
#include "host/UserPortraitManager.h"
#include "support/QuillfenTest.h"

#include <chrono>
#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

// Kept at namespace scope because OnPortrait is a free function and has no fixture to write to.
std::vector<std::string> s_published;
// The cast relies on OnPortrait being subscribed to PortraitDownloadedEvent and nothing else.
void OnPortrait(const EventBase& e) { s_published.push_back(static_cast<const PortraitDownloadedEvent&>(e).Url); }

class UserPortraitTest : public QuillfenTest {
protected:
    UserPortraitTest() {
        s_published.clear();
        EventManager::Subscribe<PortraitDownloadedEvent>(EventHandler::Of(&OnPortrait));
        server.Server().Get("/head.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(PngBytes(96, 96), "image/png");
        });
        server.Server().Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            // The transfer itself succeeds with status 200, so this case reaches the check of the
            // picture's content.
            res.set_content("<html>portrait moved</html>", "text/html");
        });
        server.Server().Get("/slow.png", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content(PngBytes(96, 96), "image/png");
        });
    }
    // Runs before the server member is destroyed, so no transfer outlives the server it talks to.
    ~UserPortraitTest() override { Engine::HttpGet::ResetForTest(); }

    // Frames until no transfer runs and nothing waits for the main thread, within a few seconds.
    void FramesUntilSettled() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both conditions count: a transfer may have ended while its result still waits to be
        // handled on the main thread. The deadline keeps a stuck download from hanging the test.
        do {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while ((Engine::HttpGet::RunningCount() > 0 || Engine::MainThread::HasPosted()) &&
                 std::chrono::steady_clock::now() < until);
        // One more frame, so that anything the last posted work left for the next frame has
        // happened before the checks.
        Frames(1);
    }

    LocalHttpServer server;
};

TEST_F(UserPortraitTest, AnEmptyAddressDoesNothing) {
    UserPortraitManager::Download("");
    EXPECT_EQ(Engine::HttpGet::RunningCount(), 0u);
    EXPECT_EQ(UserPortraitManager::GetPortrait(""), nullptr);
}

TEST_F(UserPortraitTest, APictureIsCachedAndAnnouncedOnceEvenWhenAskedTwice) {
    const std::string url = server.Url("/head.png");
    UserPortraitManager::Download(url);
    // Asked again before a frame has run, so the first download cannot have been delivered yet.
    UserPortraitManager::Download(url);
    EXPECT_EQ(UserPortraitManager::GetPortrait(url), nullptr);   // still on its way

    FramesUntilSettled();

    // Comparing the whole vector proves that two calls gave exactly one event.
    EXPECT_EQ(s_published, std::vector<std::string>{url});
    const Engine::Picture* picture = UserPortraitManager::GetPortrait(url);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 96);
    UserPortraitManager::Download(url);   // known: no second transfer
    // Read without stepping a frame, so a newly started transfer would still be counted.
    EXPECT_EQ(Engine::HttpGet::RunningCount(), 0u);
}

struct BadPortrait {
    const char* name;
    std::string path;   // empty: a port nobody listens on
    const char* fragment;
};

void PrintTo(const BadPortrait& c, std::ostream* os) { *os << c.name; }

class UserPortraitFailureTest : public UserPortraitTest, public ::testing::WithParamInterface<BadPortrait> {};

TEST_P(UserPortraitFailureTest, IsLoggedWithItsAddressAndLeavesNoPortrait) {
    Engine::HttpGetOptions options;
    options.timeoutSeconds = 0.3;
    // Set ahead of Download so that the limit applies to it: 0.3 s runs out well before /slow.png
    // answers after 800 ms.
    UserPortraitManager::SetDownloadOptions(options);
    std::string url = server.Url(GetParam().path);
    if (GetParam().path.empty()) {
        // Borrows a free port and closes it again, which leaves an address that refuses
        // connections.
        LocalHttpServer closed;
        url = closed.Url("/head.png");
        closed.Stop();
    }

    UserPortraitManager::Download(url);
    FramesUntilSettled();

    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]ZZ[UserPortraitManager]: Download " + url)) << log.Dump();
    EXPECT_TRUE(log.Contains(GetParam().fragment)) << log.Dump();
    EXPECT_EQ(UserPortraitManager::GetPortrait(url), nullptr);
    EXPECT_TRUE(s_published.empty());
}

// The cases fail at different stages: connecting, waiting for the answer, the status, and the
// content. No handler exists for /nobody.png, so the server answers 404 by itself.
INSTANTIATE_TEST_SUITE_P(Answers, UserPortraitFailureTest,
                         ::testing::Values(BadPortrait{"Refused", "", "failed"},
                                           BadPortrait{"TimeOut", "/slow.png", "timed out"},
                                           BadPortrait{"NotFound", "/nobody.png", "HTTP status 404"},
                                           BadPortrait{"NotAPicture", "/page.html", "not a picture"}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace Quillfen::Test
