// The home screen's reward entry buttons through the real binary, with the local host and with no
// host: what each asks of the host, what it gives back (coins, the counters of RedSto, a tip for
// pages only the phone's host application has), and the coin balance across two runs.
#include "engine/WallClock.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen::Test;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Every run is started at this fixed moment, so results that depend on the day do not change with
// the machine's clock.
constexpr const char* kNow = "2026-12-24T10:00:00";
const std::string kHome = "UI Canvas/Layer1/HomeUI/";
// Must name the same moment as kNow. Records written with it carry the run's own day.
const long long kTodayTicks = Quillfen::Engine::TicksFromDateTime({2026, 12, 24, 10, 0, 0});   // kNow

// Starts a fresh process and feeds it the script on standard input. The 300 frames let the home
// screen come up before the first tap, and "quit" is added here, so a caller's script must not end
// the run itself. State passes between two calls only through the data folder.
ProcessResult RunHome(const TempDir& data, const std::string& host, const std::string& script) {
    return RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", host, "--now", kNow, "--script", "-"},
                       "frames 300\n" + script + "quit\n");
}

// The path is relative to kHome. Two frames follow each tap, so ten taps reach the game as ten
// separate presses and not as one.
std::string Tap(const std::string& path, int times = 1) {
    std::string s;
    for (int i = 0; i < times; ++i) s += "tap " + kHome + path + "\nframes 2\n";
    return s;
}

// Plain substring search: a short fragment also matches inside a longer one, so a number looked
// for should be given whole.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The counters the run left on disk.
Json RedSto(const TempDir& data) { return Json::parse(ReadFile(data.Path() / "Save" / "user1" / "RedSto")); }

struct PageButton {
    const char* path;
    // The request number expected after "type=" in the log line of the host call.
    int type;
    const char* page;   // its name in the local host's tip
};

// The two buttons with type 10015 share one page, so a failure is told apart only by the path
// printed with it.
const std::vector<PageButton> kPages = {
    {"LeftRewards/RedSignButton", 10009, "签到"},         {"LeftRewards/RedGameTaskButton", 10007, "任务"},
    {"LeftRewards/RedLuckyWheelButton", 10008, "幸运转盘"}, {"LeftRewards/RedGoldEggButton", 10014, "砸金蛋"},
    {"LeftRewards/RedReceiveDrawPointButton", 10018, "领提现币"}, {"RightRewards/RedCashTaskButton", 10015, "现金任务"},
    {"RightRewards/RedDepositButton", 10016, "存钱罐"},   {"RightRewards/RedTimeLimitBonusButton", 10012, "限时福利"},
    {"RightRewards/RedCashLotteryButton", 10015, "现金任务"}, {"MoneyBar/WithdrawButton", 10003, "提现"},
};

// The parameter is the value given to --host, so each test below runs once per host.
class RewardButtonsE2E : public ::testing::TestWithParam<const char*> {
protected:
    // Compared as a string, because == on two const char pointers would compare addresses.
    bool Local() const { return std::string(GetParam()) == "local"; }
};

} // namespace

// The local host tells which pages it serves, and those of the phone's host application are none
// of them: their buttons are hidden (a tap ends the run with status 2). Without a host nothing is
// said of the pages, and every button asks as it always did.
TEST_P(RewardButtonsE2E, EveryPageButtonAsksTheHostThatSaysNothingOfItsPagesAndTheLocalHostHidesThem) {
    TempDir data;
    for (const PageButton& b : kPages) {
        auto run = RunHome(data, GetParam(), "dump node " + kHome + b.path + "\n" + Tap(b.path) + "frames 3\n");
        EXPECT_TRUE(Has(run.out, "node " + kHome + b.path + (Local() ? " inactive" : " active"))) << b.path << run.out;
        if (Local()) {
            EXPECT_EQ(run.exitCode, 2) << b.path;
            EXPECT_TRUE(Has(run.err, "is not active")) << run.err;
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(Has(run.err, "CallJavaStaticMethod; type=" + std::to_string(b.type))) << b.path;
        EXPECT_FALSE(Has(run.out, "screen SimpleTipsUI 5 open")) << "no host, no tip: " << b.path;
    }
}

TEST(RewardButtons, WithTheLocalHostNoRedPointThatCannotClearIsOnTheHomeScreenAndTheColumnsCloseUp) {
    TempDir data;
    auto run = RunHome(data, "local", "dump node " + kHome + "LeftRewards/RedSignButton/redpoint\n"
                                      "dump node " + kHome + "RightRewards/RedTimeLimitBonusButton/redpoint\n"
                                      "dump node " + kHome + "RightRewards/RedCashLotteryButton/redpoint\n"
                                      "dump node " + kHome + "MoneyBar/WithdrawButton/Text\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* path : {"LeftRewards/RedSignButton/redpoint", "RightRewards/RedTimeLimitBonusButton/redpoint",
                             "RightRewards/RedCashLotteryButton/redpoint", "MoneyBar/WithdrawButton/Text"})
        EXPECT_TRUE(Has(run.out, "node " + kHome + path + " inactive")) << path << run.out;
}

TEST_P(RewardButtonsE2E, TheHiddenButtonsCannotBeTapped) {
    TempDir data;
    for (const char* path : {"RightRewards/RedRankButton", "RightRewards/RedDividendButton", "LeftRewards/RedTrialTaskButton"}) {
        // Tapping an object that is not active ends the run with exit code 2, so the code itself
        // shows that the button is hidden.
        auto run = RunHome(data, GetParam(), Tap(path));
        EXPECT_EQ(run.exitCode, 2) << path;
        EXPECT_TRUE(Has(run.err, "is not active")) << run.err;
    }
}

TEST_P(RewardButtonsE2E, TheLevelPassRedPacketIsClaimedOnlyWhenAHostPaysIt) {
    TempDir data;
    // Two red packets wait. The record has to be on disk before the process starts, since the run
    // takes its counters from there.
    WriteFile(data.Path() / "Save" / "user1" / "RedSto",
              R"({"MissionRpNum":2,"ReceiveRpNum":0,"SkyRpNum":0,"LastUpdateTicks":639336168000000000})");
    // The wait leaves time for the claim to be played and counted before the script quits.
    auto run = RunHome(data, GetParam(), Tap("RedMissionRPButton") + "wait 1.7\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "type=10004; eval={\"eval\":\"KoSdkMgr.OnOpenMissionRp\"}"));
    // A paid claim takes one away, 2 - 1 = 1. Without a host the request is still logged, but the
    // count stays at 2.
    EXPECT_EQ(RedSto(data)["MissionRpNum"], Local() ? 1 : 2);
    EXPECT_EQ(Has(run.err, "OnOpenMissionRp; 播放完成"), Local());
}

TEST_P(RewardButtonsE2E, TheLevelPassButtonWithNoneWaitingShowsItsTipAndAsksNothing) {
    // An empty data folder holds no counters, so no packet waits.
    TempDir data;
    auto run = RunHome(data, GetParam(), Tap("RedMissionRPButton") + "frames 3\ndump screens\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has(run.err, "type=10004"));
    // This tip appears with either host, unlike the tips for the phone's pages.
    EXPECT_TRUE(Has(run.out, "screen SimpleTipsUI 5 open")) << run.out;
}

TEST_P(RewardButtonsE2E, ElevenTapsOfTheReceiveBarOpenTheFreeRedPacketAndALocalHostPaysIt) {
    TempDir data;
    // The store is dumped between the tenth and the eleventh tap and not again afterwards, so
    // standard output shows the state before the claim.
    auto run = RunHome(data, GetParam(), Tap("RedReceiveRPButton", 10) + "dump store\n" + Tap("RedReceiveRPButton") + "wait 1.7\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has(run.out, "ReceiveRpNum")) << "ten taps fill the bar and ask nothing";
    EXPECT_TRUE(Has(run.err, "CallJavaStaticMethod; type=10011; eval="));
    if (Local()) {
        EXPECT_EQ(RedSto(data)["ReceiveRpNum"], 1);
        // The folder started empty, so 50 is what one packet pays.
        EXPECT_EQ(Json::parse(ReadFile(data.Path() / "host-local.json"))["coin"], 50);
    } else {
        EXPECT_FALSE(fs::exists(data.Path() / "Save" / "user1" / "RedSto")) << "nothing counted without a host";
    }
}

TEST_P(RewardButtonsE2E, TheSkyRedPacketIsCountedWhenPaidAndHidesForItsWait) {
    TempDir data;
    // The second tap decides the exit code: 2 if the first claim hid the packet, 0 if the packet
    // is still there because nobody paid.
    auto run = RunHome(data, GetParam(), Tap("RedSkyRPRegion/_flyingGo") + "wait 1.7\n" + Tap("RedSkyRPRegion/_flyingGo"));
    if (Local()) {
        EXPECT_EQ(run.exitCode, 2) << "hidden after the claim: " << run.err;
        EXPECT_TRUE(Has(run.err, "is not active"));
        EXPECT_EQ(RedSto(data)["SkyRpNum"], 1);
        EXPECT_EQ(Json::parse(ReadFile(data.Path() / "host-local.json"))["coin"], 50);
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(fs::exists(data.Path() / "Save" / "user1" / "RedSto"));
    }
}

TEST_P(RewardButtonsE2E, ASkyRedPacketOfASpentDayIsHiddenFromTheStart) {
    TempDir data;
    // Twenty claims dated at the moment the run starts, so they count for its day and the very
    // first tap must fail.
    WriteFile(data.Path() / "Save" / "user1" / "RedSto",
              R"({"MissionRpNum":0,"ReceiveRpNum":0,"SkyRpNum":20,"LastUpdateTicks":)" + std::to_string(kTodayTicks) + "}");
    auto run = RunHome(data, GetParam(), Tap("RedSkyRPRegion/_flyingGo"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.err, "is not active")) << run.err;
}

// A negative count on disk reads as none, with a warning naming the record: nothing is offered.
TEST_P(RewardButtonsE2E, ANegativeLevelPassCountOnDiskOffersNoRedPacket) {
    TempDir data;
    // Only the first number is bad; the date and the other counters are in order, so the negative
    // count alone makes the record unusable.
    WriteFile(data.Path() / "Save" / "user1" / "RedSto",
              R"({"MissionRpNum":-3,"ReceiveRpNum":0,"SkyRpNum":0,"LastUpdateTicks":)" + std::to_string(kTodayTicks) + "}");
    auto run = RunHome(data, GetParam(), Tap("RedMissionRPButton") + "frames 3\ndump screens\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has(run.err, "type=10004")) << run.err;
    EXPECT_TRUE(Has(run.out, "screen SimpleTipsUI 5 open")) << "the tip that none waits";
    EXPECT_TRUE(Has(run.err, "RedSto")) << "the bad record is named in the log";
}

// The rectangle of a `dump node` line: its last four words.
struct NodeRect {
    bool active = false;
    double x = 0, y = 0, w = 0, h = 0;
};

std::vector<NodeRect> NodeRects(const std::string& out, const std::string& path) {
    std::vector<NodeRect> rects;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("node " + path + " ")) continue;
        std::istringstream words(line.substr(5 + path.size()));
        std::string state;
        NodeRect r;
        words >> state >> r.x >> r.y >> r.w >> r.h;
        r.active = state == "active";
        rects.push_back(r);
    }
    return rects;
}

class SkyFrames : public ::testing::TestWithParam<const char*> {};

// A slow machine or a hitch: at long frames the drifting packet still goes from point to point
// inside its region, where a player can tap it, for minutes on end.
TEST_P(SkyFrames, TheSkyRedPacketStaysInsideItsRegionAtLongFrames) {
    TempDir data;
    const std::string region = kHome + "RedSkyRPRegion", packet = region + "/_flyingGo";
    std::string script = "frames 60\ndump node " + region + "\n";
    for (int i = 0; i < 30; ++i) script += "wait 7\ndump node " + packet + "\n";
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--now", kNow, "--dt", GetParam(), "--script", "-"},
                           script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<NodeRect> area = NodeRects(run.out, region), at = NodeRects(run.out, packet);
    ASSERT_EQ(area.size(), 1u) << run.out;
    ASSERT_EQ(at.size(), 30u) << run.out;
    std::set<std::pair<double, double>> places;
    for (const NodeRect& p : at) {
        const double cx = p.x + p.w / 2, cy = p.y + p.h / 2;
        EXPECT_TRUE(p.active);
        EXPECT_GE(cx, area[0].x - 1) << cx;
        EXPECT_LE(cx, area[0].x + area[0].w + 1) << cx;
        EXPECT_GE(cy, area[0].y - 1) << cy;
        EXPECT_LE(cy, area[0].y + area[0].h + 1) << cy;
        places.insert({p.x, p.y});
    }
    EXPECT_GT(places.size(), 20u) << "it keeps drifting";
}

INSTANTIATE_TEST_SUITE_P(Frames, SkyFrames, ::testing::Values("0.05", "0.1", "1"),
                         [](const auto& test) { return "Dt" + std::to_string(static_cast<int>(std::stod(test.param) * 100)); });

// "local" is also the text that Local() compares with, so the two must change together.
INSTANTIATE_TEST_SUITE_P(Hosts, RewardButtonsE2E, ::testing::Values("local", "none"));

// The local host keeps the wallet: the coins of a red packet are there at the next start.
TEST(RewardButtons, TheCoinBalanceOfTheLocalHostIsKeptAcrossTwoRuns) {
    TempDir data;
    auto first = RunHome(data, "local", Tap("RedSkyRPRegion/_flyingGo") + "wait 1.7\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(Has(first.err, "OnRequestUserInfo; {\"type\":20002,\"msg\":{\"coin\":50,\"user_id\":\"user1\",")) << first.err;
    auto second = RunHome(data, "local", "");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(Has(second.err, "OnRequestUserInfo; {\"type\":20002,\"msg\":{\"coin\":50,\"user_id\":\"user1\",")) << second.err;
    auto without = RunHome(data, "none", "");
    EXPECT_FALSE(Has(without.err, "\"coin\":50")) << "without a host the balance is not known";
}

// Left open overnight: the day's sky and receive red packets are used up just before midnight and
// come back after it, with nothing restarted.
TEST(RewardButtons, ARunAcrossMidnightClaimsTheNewDaysRedPacketsAgain) {
    TempDir data;
    const long long noon = Quillfen::Engine::TicksFromDateTime({2027, 1, 2, 12, 0, 0});
    WriteFile(data.Path() / "Save" / "user1" / "RedSto",
              R"({"MissionRpNum":2,"ReceiveRpNum":0,"SkyRpNum":19,"LastUpdateTicks":)" + std::to_string(noon) + "}");
    const std::string sky = Tap("RedSkyRPRegion/_flyingGo") + "wait 1.7\n";
    const std::string beforeMidnight = sky + Tap("RedReceiveRPButton", 11 * 10) + Tap("RedReceiveRPButton", 11) + "dump store\n";
    // A tap on a hidden packet would end the run with status 2: the new day shows it again.
    const std::string afterMidnight = "wait 60\n" + sky + Tap("RedReceiveRPButton", 11) + "wait 1.7\ndump store\n";
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", "local", "--now", "2027-01-02T23:59:00",
                            "--script", "-"},
                           "frames 300\n" + beforeMidnight + afterMidnight + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 3000 ? run.err.size() - 3000 : 0);

    std::vector<Json> counters;
    std::size_t at = 0;
    while ((at = run.out.find('{', at)) != std::string::npos) {
        const std::size_t end = run.out.find('\n', at);
        counters.push_back(Json::parse(Json::parse(run.out.substr(at, end - at))["RedSto"].get<std::string>()));
        at = end;
    }
    ASSERT_EQ(counters.size(), 2u) << run.out;
    EXPECT_EQ(counters[0]["SkyRpNum"], 20);
    EXPECT_EQ(counters[0]["ReceiveRpNum"], 10);
    EXPECT_EQ(counters[1]["SkyRpNum"], 1);
    EXPECT_EQ(counters[1]["ReceiveRpNum"], 1);
    EXPECT_EQ(counters[1]["MissionRpNum"], 2) << "the level-pass packets are not a daily count";
    EXPECT_GE(counters[1]["LastUpdateTicks"].get<long long>(), Quillfen::Engine::TicksFromDateTime({2027, 1, 3, 0, 0, 0}));
    // Ten free red packets asked for before midnight (the eleventh full bar was refused), one after.
    std::size_t asked = 0;
    for (std::size_t p = run.err.find("type=10011; eval="); p != std::string::npos; p = run.err.find("type=10011; eval=", p + 1))
        ++asked;
    EXPECT_EQ(asked, 11u);
    EXPECT_EQ(RedSto(data)["SkyRpNum"], 1);
}
