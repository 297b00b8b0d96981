#include "LocalHttpServer.h"

#include "engine/HttpGet.h"
#include "support/QuillfenTest.h"

#include <chrono>
#include <memory>
#include <string>

namespace Quillfen::Test {
namespace {

using Engine::HttpGet;
using Engine::HttpGetOptions;
using Engine::HttpRequest;

class HttpGetTest : public QuillfenTest {
protected:
    HttpGetTest() {
        server.Server().Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(PngBytes(8, 8), "image/png");
        });
        server.Server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 0.3 s limit from Quick(), so the timeout strikes before the answer
            // is sent.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            res.set_content("late", "text/plain");
        });
        server.Server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "application/octet-stream");
        });
    }
    // The destructor body runs before the members are destroyed, so server is still alive during
    // the reset.
    ~HttpGetTest() override { HttpGet::ResetForTest(); }   // joins the transfers before the server goes

    // Steps frames until the request is done, at most a few seconds of real time.
    void FramesUntilDone(const HttpRequest& request) {
        // The deadline turns a request that never finishes into a failed assertion instead of a
        // hung test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT_TRUE returns from this helper only; the calling test continues with its own
        // checks.
        ASSERT_TRUE(request.IsDone()) << request.Url();
    }

    LocalHttpServer server;
};

TEST_F(HttpGetTest, ABodyArrivesOnTheMainThreadInALaterFrame) {
    int calls = 0;
    const auto mainThread = std::this_thread::get_id();
    auto request = HttpGet::Start(server.Url("/picture.png"), [&](const HttpRequest& r) {
        ++calls;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_TRUE(r.IsDone());
    });
    EXPECT_FALSE(request->IsDone());   // never inside Start
    FramesUntilDone(*request);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->Result().ok) << request->Result().error;
    EXPECT_EQ(request->Result().status, 200);
    EXPECT_EQ(request->Result().body, PngBytes(8, 8));
}

struct FailureCase {
    const char* name;
    std::string path;          // on the test server; empty: a port nobody listens on
    HttpGetOptions options;
    // Stays 0 when no response arrived, as for Refused and TimeOut. TooLarge still has 200,
    // because the status comes ahead of the body that exceeds the limit.
    long status;
    const char* errorFragment;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class HttpGetFailureTest : public HttpGetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpGetFailureTest, EndsWithAnErrorAndNoBody) {
    const FailureCase& c = GetParam();
    std::string url = server.Url(c.path);
    if (c.path.empty()) {
        // Starting and stopping a second server yields a port number that was free a moment ago
        // and now has no listener.
        LocalHttpServer closed;
        url = closed.Url("/picture.png");
        closed.Stop();
    }
    // The empty callback is enough here, since the outcome is read from the returned request.
    auto request = HttpGet::Start(url, {}, c.options);
    FramesUntilDone(*request);
    EXPECT_FALSE(request->Result().ok);
    EXPECT_TRUE(request->Result().body.empty());
    EXPECT_EQ(request->Result().status, c.status);
    EXPECT_NE(request->Result().error.find(c.errorFragment), std::string::npos) << request->Result().error;
}

HttpGetOptions Quick() {
    HttpGetOptions o;
    o.timeoutSeconds = 0.3;
    return o;
}

HttpGetOptions Small() {
    HttpGetOptions o;
    o.maxBytes = 1024;
    return o;
}

// "onnect" matches both "Connect" and "connect". For TooLarge, /big sends 64 * 1024 = 65536 bytes
// against a limit of 1024.
INSTANTIATE_TEST_SUITE_P(Failures, HttpGetFailureTest,
                         ::testing::Values(FailureCase{"NotFound", "/missing", {}, 404, "HTTP status 404"},
                                           FailureCase{"Refused", "", {}, 0, "onnect"},
                                           FailureCase{"TimeOut", "/slow", Quick(), 0, "timed out"},
                                           FailureCase{"TooLarge", "/big", Small(), 200, "larger than 1024"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HttpGetTest, OnlyHttpAndHttpsAreFetched) {
    auto request = HttpGet::Start("file:///etc/hostname");
    FramesUntilDone(*request);
    EXPECT_FALSE(request->Result().ok);
    EXPECT_FALSE(request->Result().error.empty());
}

TEST_F(HttpGetTest, AResetAbortsRunningTransfersAndDropsTheirResults) {
    bool called = false;
    auto request = HttpGet::Start(server.Url("/slow"), [&](const HttpRequest&) { called = true; });
    // Called right after Start, while the 800 ms answer is still outstanding. The two frames that
    // follow would deliver a leftover result if the reset had kept one.
    HttpGet::ResetForTest();
    EXPECT_EQ(HttpGet::RunningCount(), 0u);
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(request->IsDone());
}

} // namespace
} // namespace Quillfen::Test
