#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

ProcessResult RunWithLocalHost(const TempDir& data, const std::string& now, const char* host = "local") {
    return RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", host, "--now", now, "--frames", "900"});
}

nlohmann::json ReadJson(const fs::path& path) { return nlohmann::json::parse(ReadFile(path)); }

} // namespace

TEST(LocalHost, ANewDeviceGetsThePlayersRecordsBackFromTheCloudCopy) {
    TempDir data;
    WriteFile(data.Path() / "host-local.json", R"({"user_id":"hostuser","coin":7})");
    auto first = RunWithLocalHost(data, "2026-12-23T10:00:00");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The host told the game who the player is: his records live under that id.
    EXPECT_NE(first.err.find("\"user_id\":\"hostuser\""), std::string::npos) << first.err;
    ASSERT_TRUE(fs::exists(data.Path() / "Save" / "hostuser" / "TimerStorageData"));
    EXPECT_FALSE(fs::exists(data.Path() / "Save" / "user1"));

    // A new device: no local records, only what the host keeps.
    fs::remove_all(data.Path() / "Save");
    auto second = RunWithLocalHost(data, "2026-12-23T11:00:00");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto timer = ReadJson(data.Path() / "Save" / "hostuser" / "TimerStorageData");
    EXPECT_EQ(timer["LoginCount"], 2);
    EXPECT_TRUE(fs::exists(data.Path() / "Save" / "hostuser" / "Setting"));
    EXPECT_EQ(ReadJson(data.Path() / "host-local.json")["coin"], 7);
}

// A desktop player who played without a host meets the local host as the window's new default:
// its new account is the same player, so his progress stays his.
TEST(LocalHost, ANewAccountKeepsTheRecordsOfAPlayerWhoPlayedWithoutAHost) {
    TempDir data;
    auto without = RunWithLocalHost(data, "2026-12-23T10:00:00", "none");
    ASSERT_EQ(without.exitCode, 0) << without.err;
    auto with = RunWithLocalHost(data, "2026-12-23T11:00:00", "local");
    ASSERT_EQ(with.exitCode, 0) << with.err;
    EXPECT_EQ(ReadJson(data.Path() / "Save" / "user1" / "TimerStorageData")["LoginCount"], 2);
    EXPECT_EQ(ReadJson(data.Path() / "host-local.json")["user_id"], "user1");
}

// The host's file of an earlier copy (host-sim.json) is taken over whole: same account, same coins.
TEST(LocalHost, TakesOverTheFileOfAnEarlierCopyWithItsAccountAndCoins) {
    TempDir data;
    WriteFile(data.Path() / "host-sim.json", R"({"user_id":"simuser","coin":120,"cloud":null})");
    auto run = RunWithLocalHost(data, "2026-12-23T10:00:00", "sim");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(data.Path() / "host-sim.json"));
    const auto file = ReadJson(data.Path() / "host-local.json");
    EXPECT_EQ(file["user_id"], "simuser");
    EXPECT_EQ(file["coin"], 120);
    EXPECT_TRUE(file["cloud"].is_object()) << "the boot's saves went up to it";
    EXPECT_TRUE(fs::exists(data.Path() / "Save" / "simuser" / "TimerStorageData"));
}
