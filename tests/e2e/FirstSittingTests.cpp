// A player's first sitting and a return, through the real binary: the demo script plays from the
// boot through the help and level after level, taking the first step of every track, to the home
// screen once the power is spent; a restart then shows what was earned, from the same records.
// It runs with no host and with the local host (whose coin balance must survive the restart too).
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

const fs::path kScript = fs::path(QUILLFEN_TEST_SOURCE_DIR) / ".." / "tools" / "demo" / "first-sitting.script";

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

nlohmann::json Record(const TempDir& data, const std::string& key) {
    return nlohmann::json::parse(ReadFile(RecordPath(data, key)));
}

nlohmann::json Table(const std::string& name) {
    return nlohmann::json::parse(ReadFile(fs::path(QUILLFEN_SOURCE_RESOURCES) / "TableDatas" / (name + ".json")));
}

int Param(const std::string& key) {
    for (const auto& row : Table("TableGlobal"))
        if (row["Key"] == key) return std::stoi(row["Value"].get<std::string>());
    ADD_FAILURE() << "no global parameter " << key;
    return 0;
}

ProcessResult Sit(const TempDir& data, const std::string& host, const std::vector<std::string>& script) {
    std::vector<std::string> args{"--headless", "--data-dir", data.Str(), "--host", host, "--seed", "7",
                                  "--now", "2026-12-24T10:00:00"};
    args.insert(args.end(), script.begin(), script.end());
    return RunQuillfen(args, "frames 300\ndump screens\ndump store\nquit\n");
}

class FirstSittingTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FirstSittingTest, PlaysToTheFirstStepOfEveryTrackAndARestartShowsWhatWasEarned) {
    const std::string host = GetParam();
    TempDir data;
    const ProcessResult sitting = Sit(data, host, {"--script", kScript.string()});
    ASSERT_EQ(sitting.exitCode, 0) << sitting.err.substr(0, 4000);
    EXPECT_FALSE(Has("\n" + sitting.err, "\nE ")) << sitting.err.substr(0, 4000);
    EXPECT_FALSE(Has("\n" + sitting.err, "\nW ")) << sitting.err.substr(0, 4000);
    EXPECT_TRUE(Has(sitting.out, "screen HomeUI 10 open")) << sitting.out;

    // One bar of power paid for its levels, each one won.
    const int levels = Param("power_default_num") / Param("power_consume_num_stage");
    EXPECT_EQ(Record(data, "Question")["CurrentLevel"], levels + 1);
    EXPECT_EQ(Record(data, "Power")["Num"], Param("power_default_num") - levels * Param("power_consume_num_stage"));

    // Every upgrade step up to the last level played is taken, the first beauty with it, and equipped.
    std::set<std::string> expected;
    for (const auto& row : Table("TableUpgrade"))
        if (row["Mission"].get<int>() <= levels) expected.insert(std::to_string(row["Id"].get<int>()));
    const nlohmann::json upgrade = Record(data, "Upgrade");
    std::set<std::string> unlocked;
    for (const auto& [id, value] : upgrade["UnlockDict"].items()) unlocked.insert(id);
    EXPECT_EQ(unlocked, expected);
    ASSERT_EQ(upgrade["BeautyUnlockDict"].size(), 1u) << upgrade;
    EXPECT_EQ(std::to_string(upgrade["CurrentBeautyId"].get<int>()), upgrade["BeautyUnlockDict"].begin().key());

    const fs::path hostFile = data.Path() / "host-local.json";
    const std::string coinsAfterSitting =
        host == "local" ? nlohmann::json::parse(ReadFile(hostFile))["coin"].dump() : std::string();
    if (host == "local") {
        EXPECT_GT(std::stoi(coinsAfterSitting), 0);   // the level-pass red packets paid out
    }

    // The return: home again, from the same records, with the same balance.
    std::map<std::string, std::string> before;
    for (const char* key : {"Question", "Power", "Upgrade"}) before[key] = Record(data, key).dump();
    const ProcessResult back = Sit(data, host, {"--script", "-"});
    ASSERT_EQ(back.exitCode, 0) << back.err.substr(0, 4000);
    EXPECT_TRUE(Has(back.out, "screen HomeUI 10 open")) << back.out;
    EXPECT_FALSE(Has("\n" + back.err, "\nE ")) << back.err.substr(0, 4000);
    for (const auto& [key, text] : before) EXPECT_EQ(Record(data, key).dump(), text) << key;
    EXPECT_EQ(Record(data, "TimerStorageData")["LoginCount"], 2);
    if (host == "local") {
        EXPECT_EQ(nlohmann::json::parse(ReadFile(hostFile))["coin"].dump(), coinsAfterSitting);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, FirstSittingTest, ::testing::Values("none", "local"),
                         [](const auto& test) { return test.param; });

} // namespace
