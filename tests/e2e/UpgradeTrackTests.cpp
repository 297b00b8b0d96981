// The rank and house tracks through the real binary: the level that reaches an upgrade is won
// through a pipe, its select screen opens over the result, and taking it (or leaving it for
// later) is read back from `dump screens` and the "Upgrade" record on disk.
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

nlohmann::json Unlocked(const TempDir& data) {
    return nlohmann::json::parse(ReadFile(RecordPath(data, "Upgrade"))).at("UnlockDict");
}
bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// The player is about to play `level` with these rows taken (the starting rows 1, 18, 32 too).
void StorePlayer(const TempDir& data, int level, const std::string& unlockDict) {
    StoreMission(data, level);
    WriteFile(RecordPath(data, "Upgrade"), R"({"UnlockDict":)" + unlockDict +
                                               R"(,"SpeicalUnlockDict":{},"BeautyUnlockDict":{},"CurrentBeautyId":0})");
}

struct TrackCase {
    std::string name;
    int level;
    std::string unlockDict;
    std::string select, result;   // `dump screens` lines
    std::string selectClass, resultClass;
    std::string takenId;
};

const std::vector<TrackCase> kTracks = {
    {"Rank", 3, R"({"1":1,"18":1,"32":1})", "screen StratumUpgradeSelectUI 20 open",
     "screen StratumUpgradeResultUI 21 open", "StratumUpgradeSelectUI", "StratumUpgradeResultUI", "2"},
    {"House", 5, R"({"1":1,"2":1,"18":1,"32":1})", "screen HouseUpgradeSelectUI 23 open",
     "screen HouseUpgradeResultUI 24 open", "HouseUpgradeSelectUI", "HouseUpgradeResultUI", "19"},
};

class UpgradeTrack : public ::testing::TestWithParam<TrackCase> {
protected:
    // Stores the case's player, starts the level from home and wins it; the select screen is
    // then open over the result.
    PipePlayer& WinTheLevel() {
        StorePlayer(data, GetParam().level, GetParam().unlockDict);
        player = std::make_unique<PipePlayer>(ScriptedRunArgs(data));
        player->Send("frames 60\npress HomeUI 0\nframes 10\n");
        EXPECT_GT(player->PlayToTheEnd(), 0);
        player->Send("frames 10\n");
        return *player;
    }

    TempDir data;
    std::unique_ptr<PipePlayer> player;
};

TEST_P(UpgradeTrack, WinningTheLevelOpensTheSelectScreenAndTakingItUnlocksTheRowOnDisk) {
    const TrackCase& c = GetParam();
    PipePlayer& game = WinTheLevel();
    const std::string waiting = game.Screens();
    EXPECT_TRUE(Has(waiting, "screen ResultUI 16 open")) << waiting;
    EXPECT_TRUE(Has(waiting, c.select)) << waiting;
    EXPECT_FALSE(Unlocked(data).contains(c.takenId)) << "waiting, not yet taken";

    game.Send("press " + c.selectClass + " 2\nframes 10\n");
    const std::string taken = game.Screens();
    EXPECT_TRUE(Has(taken, c.result)) << taken;
    EXPECT_FALSE(Has(taken, c.selectClass)) << "the result screen takes the select screen's place: " << taken;
    EXPECT_TRUE(Has(taken, "screen ResultUI 16 open")) << taken;
    const nlohmann::json unlocked = Unlocked(data);
    EXPECT_EQ(unlocked.value(c.takenId, 0), 1) << unlocked;
    for (const char* start : {"1", "18", "32"}) EXPECT_EQ(unlocked.value(start, 0), 1) << unlocked;

    game.Send("press " + c.resultClass + " 0\nframes 5\n");
    const std::string after = game.Screens();
    EXPECT_FALSE(Has(after, c.resultClass)) << after;
    EXPECT_TRUE(Has(after, "screen ResultUI 16 open")) << after;
    const ProcessResult run = game.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "ReportUmengEvent; eventId=Upgrade")) << "the unlock is reported";
}

TEST_P(UpgradeTrack, LeavingTheSelectScreenForLaterKeepsTheRowWaitingOnDisk) {
    const TrackCase& c = GetParam();
    PipePlayer& game = WinTheLevel();
    game.Send("press " + c.selectClass + " 0\nframes 10\n");
    const std::string screens = game.Screens();
    EXPECT_FALSE(Has(screens, c.selectClass)) << screens;
    EXPECT_FALSE(Has(screens, c.resultClass)) << screens;
    EXPECT_TRUE(Has(screens, "screen ResultUI 16 open")) << screens;
    EXPECT_EQ(game.Finish().exitCode, 0);
    EXPECT_FALSE(Unlocked(data).contains(c.takenId)) << Unlocked(data);
}

INSTANTIATE_TEST_SUITE_P(Tracks, UpgradeTrack, ::testing::ValuesIn(kTracks), [](const auto& test) { return test.param.name; });

// A rank row whose picture and animation are not shipped: named in the log, shown as a
// placeholder, and the screens still open, take the row and close.
TEST(UpgradeTrackArt, ARankWithoutItsPicturesIsLoggedByNameAndStillTaken) {
    TempDir data, overlay;
    nlohmann::json table = nlohmann::json::parse(ReadFile(fs::path(QUILLFEN_SOURCE_RESOURCES) / "TableDatas" / "TableUpgrade.json"));
    for (nlohmann::json& row : table)
        if (row.at("Id") == 2) row["Alias"] = "rank_lost";
    WriteFile(overlay.Path() / "TableDatas" / "TableUpgrade.json", table.dump());
    StorePlayer(data, 3, R"({"1":1,"18":1,"32":1})");
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.begin(), {"--resources", overlay.Str()});
    PipePlayer player(args);
    player.Send("frames 60\npress HomeUI 0\nframes 10\n");
    EXPECT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 10\n");
    EXPECT_TRUE(Has(player.Screens(), "screen StratumUpgradeSelectUI 20 open"));
    player.Send("press StratumUpgradeSelectUI 2\nframes 10\n");
    EXPECT_TRUE(Has(player.Screens(), "screen StratumUpgradeResultUI 21 open"));
    player.Send("press StratumUpgradeResultUI 0\nframes 5\n");
    EXPECT_FALSE(Has(player.Screens(), "StratumUpgradeResultUI"));
    const ProcessResult run = player.Finish();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "the picture of \"童生\" is missing")) << run.err;
    EXPECT_TRUE(Has(run.err, "the animation of \"童生\" cannot be shown")) << run.err;
    EXPECT_EQ(Unlocked(data).value("2", 0), 1);
}

} // namespace
