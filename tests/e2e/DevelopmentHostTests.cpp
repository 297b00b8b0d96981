#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

ProcessResult RunWithSimHost(const TempDir& data, const std::string& now) {
    return RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", "sim", "--now", now, "--frames", "900"});
}

} // namespace

TEST(DevelopmentHost, ANewDeviceGetsThePlayersRecordsBackFromTheCloudCopy) {
    TempDir data;
    auto first = RunWithSimHost(data, "2026-12-23T10:00:00");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The host told the game who the player is: his records live under that id.
    EXPECT_NE(first.err.find("\"user_id\":\"simuser\""), std::string::npos) << first.err;
    ASSERT_TRUE(fs::exists(data.Path() / "Save" / "simuser" / "TimerStorageData"));
    EXPECT_FALSE(fs::exists(data.Path() / "Save" / "user1"));

    // A new device: no local records, only what the host keeps.
    fs::remove_all(data.Path() / "Save");
    auto second = RunWithSimHost(data, "2026-12-23T11:00:00");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto timer = nlohmann::json::parse(ReadFile(data.Path() / "Save" / "simuser" / "TimerStorageData"));
    EXPECT_EQ(timer["LoginCount"], 2);
    EXPECT_TRUE(fs::exists(data.Path() / "Save" / "simuser" / "Setting"));
}
