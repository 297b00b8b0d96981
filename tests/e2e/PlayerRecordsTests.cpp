// Records belong to one player, and a cloud copy behind the device never puts a record back:
// the real binary with another user id arriving late, and killed between a save and its upload.
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Whole records, as this version writes them: a record is saved again with every key it declares.
const std::string kFirstSetting = R"({"IsMusicOn":false,"IsSoundOn":true,"IsVibrateOn":true,"TextSize":0,"TrayMode":0,)"
                                  R"("MusicVolume":100,"SoundVolume":100,"Fullscreen":false})";
const std::string kOtherSetting = R"({"IsMusicOn":true,"IsSoundOn":false,"IsVibrateOn":false,"TextSize":0,"TrayMode":0,)"
                                  R"("MusicVolume":40,"SoundVolume":70,"Fullscreen":false})";
const std::string kFirstTimer =
    R"({"TotalTicks":600000000,"LastTicks":639335808000000000,"TodayTotalTicks":0,"OfflineTicks":0,)"
    R"("TotalDays":3,"LastDay":356,"LoginCount":40})";

Json ReadJson(const fs::path& path) { return Json::parse(ReadFile(path)); }

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

struct IdChange {
    const char* name;
    const char* host;        // "none": the id arrives late, while the boot's question still waits
    const char* firstUser;   // whose records the boot took
    friend void PrintTo(const IdChange& c, std::ostream* os) { *os << c.name; }
};

class PlayerRecords : public ::testing::TestWithParam<IdChange> {};

TEST_P(PlayerRecords, AnotherIdFromTheHostNeverMixesTwoPlayersRecords) {
    const IdChange& c = GetParam();
    TempDir data;
    const fs::path first = data.Path() / "Save" / c.firstUser;
    const fs::path other = data.Path() / "Save" / "other";
    WriteFile(first / "Setting", kFirstSetting);
    WriteFile(first / "TimerStorageData", kFirstTimer);
    WriteFile(other / "Setting", kOtherSetting);

    // 400 frames after the reply: the play-time record is saved on the way and at the exit.
    const std::string script = "frames 600\nreply OnRequestUserInfo {\"msg\":{\"coin\":3,\"user_id\":\"other\"}}\n"
                               "frames 400\ndump store\nquit\n";
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", c.host, "--now", "2026-12-23T10:00:00",
                            "--script", "-"},
                           script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The cache holds the new player's own records: his settings, and a play time of his own.
    const Json store = Json::parse(LastLine(run.out));
    EXPECT_EQ(Json::parse(store.at("Setting").get<std::string>()), Json::parse(kOtherSetting)) << run.out;
    EXPECT_EQ(Json::parse(store.at("TimerStorageData").get<std::string>())["LoginCount"], 1) << run.out;
    EXPECT_EQ(ReadJson(other / "Setting"), Json::parse(kOtherSetting));
    EXPECT_EQ(ReadJson(other / "TimerStorageData")["LoginCount"], 1);

    // The first player's files keep his records: his login was counted at the boot, nothing since.
    EXPECT_EQ(ReadJson(first / "Setting"), Json::parse(kFirstSetting));
    EXPECT_EQ(ReadJson(first / "TimerStorageData")["LoginCount"], 41);

    // Nothing of the first player went up after the change.
    if (std::string(c.host) == "local") {
        const Json cloud = ReadJson(data.Path() / "host-local.json").at("cloud");
        EXPECT_EQ(Json::parse(cloud.at("Setting").get<std::string>()), Json::parse(kOtherSetting));
        EXPECT_EQ(Json::parse(cloud.at("TimerStorageData").get<std::string>())["LoginCount"], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, PlayerRecords,
                         ::testing::Values(IdChange{"LateReplyWithoutAHost", "none", "user1"}),
                         [](const auto& test) { return std::string(test.param.name); });

// The local host answered the boot's question: a second answer with another id, asked by nobody,
// neither switches the player nor touches either player's records.
TEST(PlayerRecordsUnasked, AUserInfoNobodyAskedForNeverSwitchesThePlayer) {
    TempDir data;
    const fs::path first = data.Path() / "Save" / "user1";
    const fs::path other = data.Path() / "Save" / "other";
    WriteFile(first / "Setting", kFirstSetting);
    WriteFile(other / "Setting", kOtherSetting);
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", "local", "--now", "2026-12-23T10:00:00",
                            "--script", "-"},
                           "frames 600\nreply OnRequestUserInfo {\"msg\":{\"coin\":3,\"user_id\":\"other\"}}\n"
                           "frames 400\ndump store\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("W [ZZ]KoSdkMgr: OnRequestUserInfo; no request waits for this answer, ignored"), std::string::npos)
        << run.err;
    const Json store = Json::parse(LastLine(run.out));
    EXPECT_EQ(Json::parse(store.at("Setting").get<std::string>()), Json::parse(kFirstSetting)) << run.out;
    EXPECT_EQ(ReadJson(other / "Setting"), Json::parse(kOtherSetting));
    EXPECT_FALSE(fs::exists(other / "TimerStorageData")) << "nothing of the run went to the other player";
    EXPECT_EQ(Json::parse(ReadFile(data.Path() / "host-local.json"))["user_id"], "user1");
}

// The settings keep changing while the run is killed at moments spread over the changes, so
// some kills land between a record's save and the development host's copy of it. The next start
// must find every record as the killed run left it on this device, never an older cloud copy.
TEST(CloudCopyBehindTheDevice, AKillBetweenASaveAndItsUploadNeverPutsARecordBack) {
    // The switches of the settings dialog, flipped frame after frame: every flip is a save.
    std::string toggles = "frames 60\npress HomeUI 1\nframes 2\n";
    for (int i = 0; i < 8000; ++i) toggles += "press SettingUI 1\nframes 1\npress SettingUI 2\nframes 1\n";
    toggles += "quit\n";

    TempDir data;
    const fs::path user = data.Path() / "Save" / "user1";
    const std::vector<std::string> restart = {"--headless", "--data-dir", data.Str(), "--host", "local",
                                              "--now", "2026-12-23T10:00:00", "--frames", "300"};
    auto firstRun = RunQuillfen(restart);   // every kill below then finds records to compare
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.err;
    for (int kill = 0; kill < 16; ++kill) {
        const std::string delay = std::to_string(0.15 + 0.07 * kill);
        auto killed = RunProcess("/usr/bin/timeout", {"-s", "KILL", delay, QUILLFEN_BINARY, "--headless", "--data-dir", data.Str(),
                                             "--host", "local", "--now", "2026-12-23T10:00:00", "--script", "-"},
                                 toggles);
        ASSERT_EQ(killed.exitCode, 137) << "the run ended before its kill; give it more to do\n" << killed.err;
        const Json setting = ReadJson(user / "Setting");
        const Json timer = ReadJson(user / "TimerStorageData");

        auto next = RunQuillfen(restart);
        ASSERT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(ReadJson(user / "Setting"), setting) << "kill " << kill << " after " << delay << " s";
        const Json after = ReadJson(user / "TimerStorageData");
        EXPECT_EQ(after["LoginCount"], timer["LoginCount"].get<int>() + 1) << "kill " << kill;
        EXPECT_GE(after["TotalTicks"].get<long long>(), timer["TotalTicks"].get<long long>()) << "kill " << kill;
        for (const auto& entry : fs::directory_iterator(user))
            EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
    }
}

} // namespace
