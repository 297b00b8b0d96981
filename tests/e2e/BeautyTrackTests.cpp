// The beauty track through the real binary: the level that reaches a beauty step is won through a
// pipe, the three face-down cards open over the result, one turns and is taken (unlocked and, as
// the first, equipped), and her box award is claimed from the grid's info screen — once. With the
// development host the level-up red packet completes and pays; with no host it is only asked for,
// so the award waits. Read back from `dump screens`, the log and the "Upgrade" record on disk.
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }
int Count(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

struct HostCase {
    std::string name;
    std::string host;       // --host
    int awardAfterClaim;    // the beauty's value once the box was claimed
};

class BeautyTrack : public ::testing::TestWithParam<HostCase> {
protected:
    fs::path Record(const std::string& key) const { return RecordPath(data, key); }
    nlohmann::json Upgrade() const { return nlohmann::json::parse(ReadFile(Record("Upgrade"))); }
    std::vector<std::string> Args() const {
        std::vector<std::string> args = ScriptedRunArgs(data);
        args.insert(args.end() - 2, {"--host", GetParam().host});
        return args;
    }

    TempDir data;
};

// Level 10 brings the first beauty step (id 33); everything before it in the sequence is taken.
TEST_P(BeautyTrack, WinPickTakeAndTheBoxAwardClaimedOnce) {
    const HostCase& c = GetParam();
    WriteFile(Record("Question"), R"({"CurrentLevel":10,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})");
    WriteFile(Record("Upgrade"), R"({"UnlockDict":{"1":1,"18":1,"32":1,"2":1,"19":1,"3":1},)"
                                 R"("SpeicalUnlockDict":{},"BeautyUnlockDict":{},"CurrentBeautyId":0})");
    PipePlayer player(Args());
    player.Send("frames 60\npress HomeUI 0\nframes 10\n");
    EXPECT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 10\n");

    const std::string waiting = player.Screens();
    EXPECT_TRUE(Has(waiting, "screen ResultUI 16 open")) << waiting;
    EXPECT_TRUE(Has(waiting, "screen BeautyUpgradeUI 27 open")) << waiting;
    EXPECT_FALSE(Upgrade()["UnlockDict"].contains("33")) << "waiting, not yet taken";

    // The second card turns; a press on the first meanwhile changes nothing; the take shows after 3.2 s.
    const std::string cards = "tap UI Canvas/Layer2/BeautyUpgradeUI/Panel/_candidates/";
    const fs::path midTurn = data.Path() / "mid-turn.png";
    player.Send(cards + "Card2\nwait 0.4\nscreenshot " + midTurn.string() + "\n" + cards + "Card1\nwait 3.2\n");
    player.Send("press BeautyUpgradeUI 2\nframes 10\n");
    const std::string taken = player.Screens();
    EXPECT_TRUE(Has(taken, "screen BeautyUpgradeResultUI 28 open")) << taken;
    EXPECT_FALSE(Has(taken, "BeautyUpgradeUI 27")) << taken;
    nlohmann::json upgrade = Upgrade();
    EXPECT_EQ(upgrade["UnlockDict"].value("33", 0), 1) << upgrade;
    ASSERT_EQ(upgrade["BeautyUnlockDict"].size(), 1u) << upgrade;
    const std::string beauty = upgrade["BeautyUnlockDict"].begin().key();
    EXPECT_EQ(upgrade["BeautyUnlockDict"][beauty], 1);
    EXPECT_EQ(std::to_string(upgrade["CurrentBeautyId"].get<int>()), beauty) << "the first beauty met is equipped";

    // From the result to the grid, her cell (the first: met ones come first) to her info screen.
    player.Send("press BeautyUpgradeResultUI 1\nframes 10\n");
    player.Send("tap UI Canvas/Layer2/BeautyMainUI/Panel/_cellGridView/UpgradeMainBeautyCell\nframes 10\n");
    const std::string info = player.Screens();
    EXPECT_TRUE(Has(info, "screen BeautyMainUI 25 open")) << info;
    EXPECT_TRUE(Has(info, "screen BeautyInfoUI 26 open")) << info;

    // The box: the video, then the level-up red packet; then a second press of the box.
    player.Send("press BeautyInfoUI 2\nwait 4\n");
    const std::string claimed = player.Screens();   // the answer comes once the wait is over
    EXPECT_TRUE(Has(claimed, "screen BeautyInfoUI 26 open")) << claimed;
    EXPECT_EQ(Upgrade()["BeautyUnlockDict"][beauty], c.awardAfterClaim) << Upgrade();
    player.Send("press BeautyInfoUI 2\nwait 4\n");
    player.Send("wait 27\npress BeautyInfoUI 2\nframes 5\n");   // past the first request's wait
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Upgrade()["BeautyUnlockDict"][beauty], c.awardAfterClaim);
    EXPECT_TRUE(fs::exists(midTurn));
    EXPECT_FALSE(Has(run.err, "E [ZZ]ZZ[Beauty")) << "no beauty screen logged an error: " << run.err;
    const int packets = Count(run.err, "CallJavaStaticMethod; type=10005");
    if (c.awardAfterClaim == 2) {
        EXPECT_EQ(packets, 1) << "an award received is never asked for again";
        EXPECT_EQ(Count(run.err, "OnOpenLevelupRp; 播放完成"), 1);
    } else {
        // No host: the video grants at once, the red packet is only logged and never completes.
        // While it waits the box asks nothing more; once its wait is over the box asks again.
        EXPECT_EQ(packets, 2) << "one while the first waited, one after it ended";
        EXPECT_EQ(Count(run.err, "press BeautyInfoUI 2: the button did not take it"), 1) << "the box shows its wait";
        EXPECT_EQ(Count(run.err, "OnOpenLevelupRp; no answer in 30 s of game time, given up"), 1) << run.err;
        EXPECT_EQ(Count(run.err, "OnOpenLevelupRp; {"), 0) << "no reply ever comes";
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, BeautyTrack,
                         ::testing::Values(HostCase{"DevelopmentHost", "sim", 2}, HostCase{"NoHost", "none", 1}),
                         [](const auto& test) { return test.param.name; });

// Five presses of the box while its video plays: one video, one red packet, paid once.
TEST(BeautyBox, FivePressesWhileItsVideoPlaysAskOnceAndArePaidOnce) {
    TempDir data;
    WriteFile(RecordPath(data, "Upgrade"), R"({"UnlockDict":{},"SpeicalUnlockDict":{},"BeautyUnlockDict":{"1":1},"CurrentBeautyId":1})");
    std::vector<std::string> args = ScriptedRunArgs(data);
    args.insert(args.end() - 2, {"--host", "local"});
    std::string script = "frames 30\npress HomeUI 103\nframes 5\n"
                         "tap UI Canvas/Layer2/BeautyMainUI/Panel/_cellGridView/UpgradeMainBeautyCell\nframes 5\n";
    for (int i = 0; i < 5; ++i) script += "press BeautyInfoUI 2\nframes 2\n";
    const ProcessResult run = RunQuillfen(args, script + "wait 4\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "CallJavaStaticMethod; type=20001"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "CallJavaStaticMethod; type=10005"), 1) << run.err;
    EXPECT_EQ(Count(run.err, "press BeautyInfoUI 2: the button did not take it"), 4);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data.Path() / "host-local.json"))["coin"], 100 + 50);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(RecordPath(data, "Upgrade")))["BeautyUnlockDict"]["1"], 2);
}

// A record naming a beauty the table lacks (and equipping her) is reported and ignored: the grid
// and the draw know only the table's beauties, and the record keeps the entry.
TEST(BeautyTrackRecords, ABeautyTheTableLacksIsReportedAndNeverDrawn) {
    TempDir data;
    StoreMission(data, 10);
    WriteFile(RecordPath(data, "Upgrade"), R"({"UnlockDict":{"1":1,"18":1,"32":1,"2":1,"19":1,"3":1},)"
                                           R"("SpeicalUnlockDict":{},"BeautyUnlockDict":{"77":1},"CurrentBeautyId":77})");
    PipePlayer player(ScriptedRunArgs(data));
    player.Send("frames 60\npress HomeUI 0\nframes 10\n");
    EXPECT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 10\ntap UI Canvas/Layer2/BeautyUpgradeUI/Panel/_candidates/Card3\nwait 3.5\n");
    player.Send("press BeautyUpgradeUI 2\nframes 10\n");
    const ProcessResult run = player.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "LoadData; 空表; beautyId=77; ignored")) << run.err;
    const nlohmann::json upgrade = nlohmann::json::parse(ReadFile(RecordPath(data, "Upgrade")));
    EXPECT_EQ(upgrade["BeautyUnlockDict"].size(), 2u) << upgrade;
    EXPECT_EQ(upgrade["BeautyUnlockDict"].value("77", 0), 1) << "kept, for a table that knows her";
    for (const auto& [id, value] : upgrade["BeautyUnlockDict"].items()) EXPECT_TRUE(id == "77" || std::stoi(id) <= 12) << id;
    // The beauty met is the first the table knows: she is equipped in place of the unknown one.
    EXPECT_NE(upgrade["CurrentBeautyId"], 77);
}

} // namespace
