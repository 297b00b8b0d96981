// The power screen through the real binary: a player short of power presses start on the home
// screen, the power screen opens, a video is watched and 15 power icons fly to the home bar; the
// count rises only once they land. Without a host the video grants at once; the local host
// (--host local) completes it with its reply.
#include "engine/WallClock.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kNow = "2026-12-24T10:00:00";

struct HostCase {
    const char* host;
    const char* user;           // whose records the run keeps
    const char* videoPlays;     // the script's wait for the video's end
};

class PowerScreenE2E : public ::testing::TestWithParam<HostCase> {};

// The answers of the script's dumps, one block per "dump" command, split at the marker lines
// of `dump screens` (first line "screen ...") and `dump store` (one JSON line).
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int StoredPower(const std::string& storeLine) {
    const auto envelope = nlohmann::json::parse(storeLine);
    return nlohmann::json::parse(envelope.at("Power").get<std::string>()).at("Num").get<int>();
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_P(PowerScreenE2E, AVideoWatchedOnThePowerScreenFlies15IconsHomeThenAddsThePower) {
    const HostCase& c = GetParam();
    TempDir data;
    const auto now = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    WriteFile(data.Path() / "Save" / c.user / "Power",
              "{\"Num\":1,\"LastRecoveryTicks\":" + std::to_string(now) + "}");
    // Each dump stands alone between the "dump screens" lines: the store after the screens.
    const std::string script =
        "frames 30\n"
        "press HomeUI 0\n"          // short of power: the power screen instead of a level
        "frames 5\n"
        "dump screens\n"
        "dump store\n"
        "press PowerGetUI 1\n" +    // the video
        std::string(c.videoPlays) +
        "frames 10\n"
        "dump screens\n"
        "dump store\n"
        "wait 1.4\n"
        "dump store\n"
        "wait 1.0\n"
        "dump store\n"
        "quit\n";
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", c.host, "--now", kNow, "--script", "-"},
                           script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    std::vector<std::string> stores;
    for (const auto& line : lines)
        if (!line.empty() && line[0] == '{') stores.push_back(line);
    ASSERT_EQ(stores.size(), 4u) << run.out;

    // Before the video: the power screen over home, nothing spent.
    auto screens = [&](int block) {
        std::vector<std::string> found;
        int at = -1;
        for (const auto& line : lines) {
            if (!line.empty() && line[0] == '{') ++at;
            else if (at == block - 1 && line.starts_with("screen ")) found.push_back(line);
        }
        return found;
    };
    const auto before = screens(0);
    EXPECT_TRUE(Has(before, "screen PowerGetUI 14 open")) << run.out << run.err;
    EXPECT_TRUE(Has(before, "screen HomeUI 10 open")) << run.out;
    EXPECT_EQ(StoredPower(stores[0]), 1);

    // The video asked of the host; the dialog gone, the rain flying, the count not yet changed.
    EXPECT_NE(run.err.find("CallJavaStaticMethod; type=20001; eval={\"eval\":\"KoSdkMgr.OnOpenVideoAd\"}"), std::string::npos);
    const auto flying = screens(1);
    EXPECT_FALSE(Has(flying, "screen PowerGetUI 14 open")) << run.out;
    EXPECT_TRUE(Has(flying, "screen BezierRainUI 7 open")) << run.out;
    EXPECT_EQ(StoredPower(stores[1]), 1) << "the icons are still in the air";
    EXPECT_EQ(StoredPower(stores[2]), 16) << "landed 1.5 s after the launch: +15";
    EXPECT_EQ(StoredPower(stores[3]), 16) << "one video, one reward";

    const bool hostAnswered = run.err.find("OnOpenVideoAd; 广告关闭") != std::string::npos;
    EXPECT_EQ(hostAnswered, std::string(c.host) == "local") << "with no host nothing answers; the grant came at once";
    const auto saved = nlohmann::json::parse(ReadFile(data.Path() / "Save" / c.user / "Power"));
    EXPECT_EQ(saved["Num"], 16);
}

// The game closed while the icons are still in the air: the watched video's power is kept.
TEST(PowerScreen, QuittingBeforeTheIconsLandStillKeepsThePowerOfTheVideo) {
    TempDir data;
    const auto now = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    WriteFile(data.Path() / "Save" / "user1" / "Power", "{\"Num\":1,\"LastRecoveryTicks\":" + std::to_string(now) + "}");
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--now", kNow, "--script", "-"},
                           "frames 30\npress HomeUI 0\nframes 5\npress PowerGetUI 1\nframes 3\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto saved = nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / "Power"));
    EXPECT_EQ(saved["Num"], 16) << run.err;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int HostCoins(const TempDir& data) {
    return nlohmann::json::parse(ReadFile(data.Path() / "host-local.json")).at("coin").get<int>();
}

// A player pressing again and again while the first video plays: the button shows its wait, the
// host is asked once and pays once, and the power rises once.
TEST(PowerScreen, FivePressesWhileTheVideoPlaysAskForOneVideoAndArePaidOnce) {
    TempDir data;
    const auto now = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    WriteFile(data.Path() / "Save" / "user1" / "Power", "{\"Num\":1,\"LastRecoveryTicks\":" + std::to_string(now) + "}");
    std::string script = "frames 30\npress HomeUI 0\nframes 5\n";
    for (int i = 0; i < 5; ++i) script += "press PowerGetUI 1\nframes 2\n";
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", "local", "--now", kNow, "--script", "-"},
                           script + "wait 4\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "CallJavaStaticMethod; type=20001"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "press PowerGetUI 1: the button did not take it"), 4) << "it showed its wait";
    EXPECT_EQ(Count(run.err, "OnOpenVideoAd; 广告关闭"), 1);
    EXPECT_EQ(HostCoins(data), 100) << "one video paid";
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / "Power"))["Num"], 16);
}

// A box video and a power video waiting at once: each answer pays its own reward.
TEST(PowerScreen, TwoVideosWaitingAtOnceEachGetTheirOwnReward) {
    TempDir data;
    const auto now = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});
    WriteFile(data.Path() / "Save" / "user1" / "Power", "{\"Num\":1,\"LastRecoveryTicks\":" + std::to_string(now) + "}");
    WriteFile(data.Path() / "Save" / "user1" / "Upgrade",
              R"({"UnlockDict":{},"SpeicalUnlockDict":{},"BeautyUnlockDict":{"1":1},"CurrentBeautyId":1})");
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", "local", "--now", kNow, "--script", "-"},
                           "frames 30\npress HomeUI 103\nframes 5\n"
                           "tap UI Canvas/Layer2/BeautyMainUI/Panel/_cellGridView/UpgradeMainBeautyCell\nframes 5\n"
                           "press BeautyInfoUI 2\npress BeautyInfoUI 0\npress BeautyMainUI 0\nframes 2\n"   // the box's video waits
                           "press HomeUI 0\nframes 5\npress PowerGetUI 1\nframes 2\n"                        // and the power's
                           "wait 5\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "CallJavaStaticMethod; type=20001"), 2) << run.err;
    EXPECT_EQ(Count(run.err, "OnOpenVideoAd; 广告关闭"), 2) << run.err;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / "Power"))["Num"], 16) << "the power's video";
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data.Path() / "Save" / "user1" / "Upgrade"))["BeautyUnlockDict"]["1"], 2)
        << "the box's video, then its red packet";
    EXPECT_EQ(HostCoins(data), 100 + 100 + 50);
}

INSTANTIATE_TEST_SUITE_P(Hosts, PowerScreenE2E, ::testing::Values(HostCase{"none", "user1", ""}, HostCase{"local", "user1", "wait 1.6\n"}),
                         [](const auto& test) { return std::string(test.param.host); });

} // namespace
