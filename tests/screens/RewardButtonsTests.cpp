// The reward entry buttons and the money bar on the shipped home screen: what each asks of the
// host, their red points, the level-pass count, the receive bar, the sky red packet's drift,
// daily limit and wait, and the module filter.
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "host/ClientDataManager.h"
#include "host/HostRequestType.h"
#include "host/KoSdkMgr.h"
#include "host/RecordingHost.h"
#include "screens/HomeUI.h"
#include "screens/MoneyBar.h"
#include "screens/RedModuleFilter.h"
#include "screens/RedReceiveRPButton.h"
#include "screens/RedSkyRPRegion.h"
#include "screens/ScreensTestSupport.h"
#include "screens/SimpleTipsItem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

using namespace Quillfen;
using namespace Quillfen::Test;

namespace {

// Each test calls OpenHome first, since home stays null until then and Node searches below it.
// Clicks go in through Press, the host's answers through Reply, and results are read back from
// three places: the requests recorded by host, the counters in ClientDataManager and the nodes of
// the live screen.
class RewardButtonsTest : public ScreensTest {
protected:
    // The fixture keeps its own reference, so sent can be read while KoSdkMgr uses the same host.
    // When OpenHome is told not to attach it, this list stays empty and the tests look for the
    // call in the log instead.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    HomeUI* home = nullptr;

    // The home screen with the given counters, a recording host attached unless told otherwise.
    void OpenHome(RedStoData counters = {}, bool attach = true) {
        KoSdkMgr::Install();
        if (attach) KoSdkMgr::AttachHost(host);
        // Stamped from the engine clock, so the counters belong to the day the test runs in. A
        // test that needs a certain time must set the clock before calling OpenHome. The counters
        // go in before the screen opens, so that its buttons start out from them.
        counters.LastUpdateTicks = Engine::Clock::Now();
        ClientDataManager::Instance().SetData(counters);
        home = Open<HomeUI>(UINameCode::HomeUI);
        // A fatal assertion compiles only in a function returning void, so the opened screen is
        // left in home and not returned.
        ASSERT_NE(home, nullptr) << log.Dump();
    }
    // Because it returns a value, it can only record a missing path as a non-fatal failure, naming
    // the path, and then hand back null.
    Engine::SceneObject* Node(const std::string& path) {
        Engine::SceneObject* node = home->Object().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // Fails unless the button takes the click, so a test that expects a refusal calls
    // Button::Press itself. No frame runs here: two calls in a row land in the same frame, before
    // the screen has updated.
    void Press(const std::string& path) {
        Engine::Button* button = Node(path)->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->Press()) << path;
    }
    // Request codes in the order they were sent, leaving out UserData so that it does not disturb
    // the exact lists compared in the tests.
    std::vector<int> SentTypes() const {
        std::vector<int> types;
        for (const auto& r : host->sent)
            if (r.type != Code(HostRequestType::UserData)) types.push_back(r.type);
        return types;
    }
    // Hides the base class's Tips. Every call moves the game on by three frames, and tips shown
    // earlier in a test can still be in the list.
    std::vector<std::string> Tips() {   // once the frames a tip takes to open have passed
        Frames(3);
        return ScreensTest::Tips();
    }
    // Delivers an answer by handler name to the KoSdkMgr object, then runs one frame so the screen
    // has reacted before the test looks at it.
    void Reply(const std::string& handler, const std::string& json) {
        Engine::Engine::Instance().SendMessage("KoSdkMgr", handler, json);
        Frames(1);
    }
    std::string Text(const std::string& path) { return Node(path)->GetComponent<Engine::Label>()->Text(); }
};

struct PageButton {
    const char* path;
    int type;        // the request it sends; 0 for none
    bool shown;
    bool redPoint;   // for buttons whose template has a "redpoint" child
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PageButton. Without it a failing case would be printed as raw bytes.
void PrintTo(const PageButton& c, std::ostream* os) { *os << c.path; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class RewardPageButtonTest : public RewardButtonsTest, public ::testing::WithParamInterface<PageButton> {};

} // namespace

TEST_P(RewardPageButtonTest, IsShownWithItsRedPointAndAsksTheHostForItsPage) {
    const PageButton& c = GetParam();
    OpenHome();
    Engine::SceneObject* node = Node(std::string(c.path));
    EXPECT_EQ(node->ActiveSelf(), c.shown);
    // The flag is compared only where the child exists; for a button without a red point, the
    // false in its row checks nothing.
    if (Engine::SceneObject* point = node->Find("redpoint")) {
        EXPECT_EQ(point->ActiveSelf(), c.redPoint);
    }
    node->SetActive(true);   // a hidden one clicked anyway
    // Dropped so that the list holds just what this click asks for, not what opening the screen
    // may have sent.
    host->sent.clear();
    Press(c.path);
    if (c.type)
        EXPECT_EQ(SentTypes(), std::vector<int>{c.type});
    else
        EXPECT_TRUE(SentTypes().empty());
    Frames(3);   // a tip it opened is on screen before the run ends
}

// The three rows with type 0 are also the three hidden buttons. Two buttons share 10015 and are
// told apart only by their path and red point.
INSTANTIATE_TEST_SUITE_P(
    Buttons, RewardPageButtonTest,
    ::testing::Values(PageButton{"LeftRewards/RedSignButton", 10009, true, true},
                      PageButton{"LeftRewards/RedGameTaskButton", 10007, true, false},
                      PageButton{"LeftRewards/RedLuckyWheelButton", 10008, true, false},
                      PageButton{"LeftRewards/RedGoldEggButton", 10014, true, false},
                      PageButton{"LeftRewards/RedReceiveDrawPointButton", 10018, true, false},
                      PageButton{"LeftRewards/RedTrialTaskButton", 0, false, false},
                      PageButton{"RightRewards/RedCashTaskButton", 10015, true, false},
                      PageButton{"RightRewards/RedDepositButton", 10016, true, false},
                      PageButton{"RightRewards/RedTimeLimitBonusButton", 10012, true, true},
                      PageButton{"RightRewards/RedCashLotteryButton", 10015, true, true},
                      PageButton{"RightRewards/RedRankButton", 0, false, false},
                      PageButton{"RightRewards/RedDividendButton", 0, false, false},
                      PageButton{"MoneyBar/WithdrawButton", 10003, true, false}),
    [](const auto& test) {
        // Test names may not contain a slash, so only the part after it is kept:
        // "LeftRewards/RedSignButton" becomes "RedSignButton". A path without a slash would be
        // kept whole, as npos + 1 wraps to 0. The last parts must differ from row to row, because
        // duplicate test names are rejected.
        std::string name = test.param.path;
        return name.substr(name.find('/') + 1);
    });

// Covers what two of the type 0 buttons do in place of a host request: one shows a tip, the other
// opens a screen of the game.
TEST_F(RewardButtonsTest, TheHiddenDividendAndRankButtonsClickedAnywayShowTheirTipAndTheRanking) {
    OpenHome();
    Node("RightRewards/RedDividendButton")->SetActive(true);
    Press("RightRewards/RedDividendButton");
    EXPECT_EQ(Tips(), std::vector<std::string>{"分红请在手机应用中查看"});
    Node("RightRewards/RedRankButton")->SetActive(true);
    Press("RightRewards/RedRankButton");
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::RankUI));
}

TEST_F(RewardButtonsTest, TheScreensPressReachesItsOwnStartButtonNotARewardButtonWithTheSameCode) {
    OpenHome();
    host->sent.clear();
    // Goes through the screen's own lookup by code, not by path as Press does. Both checks below
    // are needed: one rules out the reward button, the other shows that the start button really
    // ran.
    ASSERT_TRUE(home->PressButton(0));
    Frames(3);
    EXPECT_TRUE(SentTypes().empty()) << "no reward page was asked for";
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::GameHelpUI)) << "level 1 starts through the help";
}

// ---- level-pass red packets ------------------------------------------------------------------

TEST_F(RewardButtonsTest, TheLevelPassButtonWithNoneWaitingShowsItsTipAndAsksNothing) {
    OpenHome();
    EXPECT_EQ(Text("RedMissionRPButton/_numTMP"), "0");
    // The click itself is accepted even at zero; the button answers it with the tip in place of a
    // request.
    Press("RedMissionRPButton");
    EXPECT_EQ(Tips(), std::vector<std::string>{"暂无剩余通关红包"});
    EXPECT_TRUE(SentTypes().empty());
}

// The count goes 2, 2 after a closed packet, 1 after a finished one, 1 after the repeated answer,
// then 2 after a new win. Sending the request takes nothing off; only an answer with msg 1 to a
// request still open does.
TEST_F(RewardButtonsTest, TheLevelPassCountFallsOnlyWhenTheHostReportsThePacketFinished) {
    RedStoData counters;
    counters.MissionRpNum = 2;
    OpenHome(counters);
    EXPECT_EQ(Text("RedMissionRPButton/_numTMP"), "2");
    Press("RedMissionRPButton");
    // No frame has run since the first click, so the button still takes this one and the open
    // request is what stops it. Once a frame has passed, the button refuses by itself, as the next
    // test shows.
    Press("RedMissionRPButton");   // before the host answered: one packet is open already
    EXPECT_EQ(SentTypes(), std::vector<int>{10004});
    EXPECT_TRUE(log.Contains("waits for the host's answer, ignored"));
    Reply("OnOpenMissionRp", R"({"type":10004,"msg":2})");
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 2) << "closed: nothing claimed";
    // The closed answer ended the first request, so a new one has to be open before the finished
    // answer can count.
    Press("RedMissionRPButton");
    Reply("OnOpenMissionRp", R"({"type":10004,"msg":1})");
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 1);
    EXPECT_EQ(Text("RedMissionRPButton/_numTMP"), "1");
    Reply("OnOpenMissionRp", R"({"type":10004,"msg":1})");   // the same answer again grants nothing
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 1);
    ClientDataManager::Instance().IncMissionRpNum();   // a level won elsewhere
    // No frame runs between the change and this check: the label follows the counter directly.
    EXPECT_EQ(Text("RedMissionRPButton/_numTMP"), "2");
}

TEST_F(RewardButtonsTest, WhileItsPacketWaitsTheLevelPassButtonShowsTheWaitAndAnUnreadableAnswerEndsItWithATip) {
    RedStoData counters;
    counters.MissionRpNum = 2;
    OpenHome(counters);
    Engine::SceneObject* waiting = Node("RedMissionRPButton/Waiting");
    auto* button = Node("RedMissionRPButton")->GetComponent<Engine::Button>();
    EXPECT_FALSE(waiting->ActiveSelf());
    Press("RedMissionRPButton");
    // The waiting mark appears with the next frame, not inside the click.
    Frames(1);
    EXPECT_TRUE(waiting->ActiveSelf());
    EXPECT_FALSE(button->Press()) << "a press while it waits is not taken";
    // Cut off before its closing brace, so it cannot be parsed. The wait must end all the same, or
    // the button would stay blocked until the time limit.
    Reply("OnOpenMissionRp", "{\"type\":10004");
    EXPECT_EQ(Tips(), std::vector<std::string>{"通关红包没有打开，请稍后再试"});
    EXPECT_FALSE(waiting->ActiveSelf());
    Press("RedMissionRPButton");
    EXPECT_EQ(SentTypes(), (std::vector<int>{10004, 10004}));
    Reply("OnOpenMissionRp", R"({"type":10004,"msg":2})");   // closed by the player: no tip of ours
    // Still the one tip from the unreadable answer: a packet the player closed is a normal outcome
    // and adds none.
    EXPECT_EQ(Tips().size(), 1u);
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 2);
}

TEST_F(RewardButtonsTest, WithoutAHostTheLevelPassButtonAnswersAgainWhenItsWaitIsOver) {
    RedStoData counters;
    counters.MissionRpNum = 1;
    OpenHome(counters, false);
    Press("RedMissionRPButton");
    // One second short of the limit the button still waits. The further 1.5 seconds go half a
    // second past it, which ends the wait with the same tip as an unreadable answer.
    AdvanceSeconds(KoSdkMgr::AnswerWaitSeconds - 1);
    EXPECT_TRUE(Node("RedMissionRPButton/Waiting")->ActiveSelf());
    EXPECT_TRUE(Tips().empty());
    AdvanceSeconds(1.5);
    EXPECT_EQ(Tips(), std::vector<std::string>{"通关红包没有打开，请稍后再试"});
    EXPECT_FALSE(Node("RedMissionRPButton/Waiting")->ActiveSelf());
    Press("RedMissionRPButton");
    // Two logged calls show that the second click sent a new request and was not swallowed by the
    // first wait.
    EXPECT_EQ(log.Count("CallJavaStaticMethod; type=10004"), 2u);
}

// ---- the receive bar ------------------------------------------------------------------------

TEST_F(RewardButtonsTest, TenClicksFillTheReceiveBarAndTheEleventhOpensTheFreeRedPacket) {
    OpenHome();
    auto* button = Node("RedReceiveRPButton")->GetComponent<RedReceiveRPButton>();
    auto* bar = Node("RedReceiveRPButton/BarBg/_barImg")->GetComponent<Engine::Image>();
    Engine::SceneObject* full = Node("RedReceiveRPButton/_fullTxtGo");
    EXPECT_TRUE(Node("RedReceiveRPButton/redpoint")->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    // Each click adds a tenth, so three clicks give 0.3. The full mark appears at exactly ten, and
    // filling the bar asks the host for nothing.
    for (int i = 1; i <= 10; ++i) {
        Press("RedReceiveRPButton");
        EXPECT_FLOAT_EQ(bar->fillAmount, static_cast<float>(i) / 10.0f);
        EXPECT_EQ(full->ActiveSelf(), i == 10) << i;
    }
    EXPECT_TRUE(SentTypes().empty());
    Press("RedReceiveRPButton");
    EXPECT_EQ(SentTypes(), (std::vector<int>{10011, 20002})) << "the page, then the balance it paid into";
    EXPECT_EQ(button->CurrentNum(), 0);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    EXPECT_FALSE(full->ActiveSelf());
    // Counted without any Reply, unlike the level-pass packet, which waits for the host to report
    // it finished.
    EXPECT_EQ(ClientDataManager::Instance().ReceiveRpNum(), 1) << "the host took the claim";
}

TEST_F(RewardButtonsTest, WithTheDaysReceivePacketsUsedUpTheBarShowsItsTipEvenWhenFull) {
    RedStoData counters;
    counters.ReceiveRpNum = 9;
    OpenHome(counters);
    // Ten clicks fill the bar and the eleventh claims, taking the day's count from 9 to 10 and
    // leaving none. From then on a click shows the tip and no longer fills the bar.
    for (int i = 0; i < 11; ++i) Press("RedReceiveRPButton");
    EXPECT_EQ(SentTypes(), (std::vector<int>{10011, 20002}));
    EXPECT_FALSE(Node("RedReceiveRPButton/redpoint")->ActiveSelf()) << "the tenth of the day is used";
    EXPECT_EQ(ClientDataManager::Instance().LeftReceiveRpNum(), 0);
    for (int i = 0; i < 3; ++i) {
        Press("RedReceiveRPButton");
        EXPECT_EQ(Tips().back(), "今日领红包次数已用尽") << i;
    }
    EXPECT_EQ(Node("RedReceiveRPButton")->GetComponent<RedReceiveRPButton>()->CurrentNum(), 0);
    EXPECT_EQ(SentTypes().size(), 2u) << "no second page";
}

TEST_F(RewardButtonsTest, AFullBarAsksNothingOnceTheDaysReceivePacketsAreUsedUp) {
    RedStoData counters;
    counters.ReceiveRpNum = 9;
    OpenHome(counters);
    for (int i = 0; i < 10; ++i) Press("RedReceiveRPButton");
    // The limit is reached after the bar was filled, so it has to be checked again at the claiming
    // click and not only while filling.
    ClientDataManager::Instance().IncReceiveRpNum();   // the tenth claimed on another screen
    Press("RedReceiveRPButton");
    EXPECT_EQ(Tips(), std::vector<std::string>{"今日领红包次数已用尽"});
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_TRUE(Node("RedReceiveRPButton/_fullTxtGo")->ActiveSelf()) << "the bar stays full";
}

// The call is made and logged, but no host takes it, so the day's count must stay at 0.
TEST_F(RewardButtonsTest, WithoutAHostTheFreeRedPacketIsNotCounted) {
    OpenHome({}, false);
    for (int i = 0; i < 11; ++i) Press("RedReceiveRPButton");
    EXPECT_TRUE(log.Contains("CallJavaStaticMethod; type=10011"));
    EXPECT_EQ(ClientDataManager::Instance().ReceiveRpNum(), 0);
}

// ---- the sky red packet ---------------------------------------------------------------------

TEST_F(RewardButtonsTest, TheSkyRedPacketDriftsAtItsSpeedInsideItsRegion) {
    OpenHome();
    auto* region = Node("RedSkyRPRegion")->GetComponent<RedSkyRPRegion>();
    ASSERT_NE(region, nullptr);
    Engine::SceneObject* flying = region->FlyingGo();
    ASSERT_TRUE(flying->ActiveSelf());
    EXPECT_FLOAT_EQ(region->Speed(), 100);
    // Ten seconds at 60 frames a second, up to 1000 units of travel in a region 480 wide. A frame
    // may move the packet at most 100 / 60, about 1.67 units; the bounds allow 2 units over the
    // edge.
    for (int i = 0; i < 600; ++i) {
        const Engine::Vec2 before = flying->Rect().anchoredPosition;
        Frames(1);
        const Engine::Vec2 after = flying->Rect().anchoredPosition;
        const float step = std::hypot(after.x - before.x, after.y - before.y);
        EXPECT_LE(step, 100.0f / 60 + 0.01f) << i;
        EXPECT_LE(std::abs(after.x), 240 + 2) << i;
        EXPECT_LE(std::abs(after.y), 80 + 2) << i;
    }
}

// A slow machine or a hitch (the window allows frames up to 0.1 s): a step longer than the way
// left stops on the target, so the packet never passes it and drifts off.
TEST_F(RewardButtonsTest, AtLongFramesTheSkyRedPacketStopsOnEachTargetAndStaysInItsRegion) {
    OpenHome();
    auto* region = Node("RedSkyRPRegion")->GetComponent<RedSkyRPRegion>();
    Engine::SceneObject* flying = region->FlyingGo();
    // At speed 100 these frames allow steps of 5, 10, 50, 100 and 400 units. The last is close to
    // the region's diagonal of about 506, so it would overshoot most targets if the step were not
    // cut short.
    for (const float dt : {0.05f, 0.1f, 0.5f, 1.0f, 4.0f}) {
        int targets = 0;
        for (int i = 0; i < 200; ++i) {
            // The target is read before the frame, since the frame may replace it.
            const Engine::Vec2 before = flying->Rect().anchoredPosition, target = region->TargetAnchorPosition();
            Frames(1, dt);
            const Engine::Vec2 after = flying->Rect().anchoredPosition;
            EXPECT_LE(std::hypot(after.x - before.x, after.y - before.y), 100 * dt + 0.01f) << dt << " " << i;
            ASSERT_LE(std::abs(after.x), 240 + 2) << dt << " " << i;
            ASSERT_LE(std::abs(after.y), 80 + 2) << dt << " " << i;
            // Adds 1 when either coordinate changed, which counts the targets replaced.
            targets += region->TargetAnchorPosition().x != target.x || region->TargetAnchorPosition().y != target.y;
        }
        // Guards against a packet that keeps within bounds by standing still. The shortest frames
        // are the tightest case: 200 of 0.05 s cover at most 1000 units, enough for five legs
        // averaging 200.
        EXPECT_GE(targets, 5) << "frames of " << dt << " s still go from target to target";
    }
}

TEST_F(RewardButtonsTest, AReachedTargetIsReplacedInTheSameFrameBeforeTheStep) {
    OpenHome();
    auto* region = Node("RedSkyRPRegion")->GetComponent<RedSkyRPRegion>();
    const Engine::Vec2 target = region->TargetAnchorPosition();
    // One unit off on each axis is √2, about 1.41, inside the reach of √5, about 2.24.
    region->FlyingGo()->Rect().anchoredPosition = {target.x + 1, target.y + 1};   // within √5
    ASSERT_TRUE(region->IsReachTargetPosition());
    Frames(1);
    EXPECT_FALSE(region->TargetAnchorPosition().x == target.x && region->TargetAnchorPosition().y == target.y);
    const Engine::Vec2 v = region->MoveVelocity();
    // A full-speed velocity after that single frame shows the packet already heading for the new
    // target, with no frame lost standing on the old one.
    EXPECT_NEAR(std::hypot(v.x, v.y), 100, 0.01);
}

TEST_F(RewardButtonsTest, AClaimedSkyPacketHidesForTwoMinutesOfGameTime) {
    OpenHome();
    auto* region = Node("RedSkyRPRegion")->GetComponent<RedSkyRPRegion>();
    Press("RedSkyRPRegion/_flyingGo");
    Press("RedSkyRPRegion/_flyingGo");   // before the answer: still one packet
    EXPECT_EQ(SentTypes(), std::vector<int>{10013});
    Reply("OnOpenFloatBox", R"({"type":10013,"msg":1})");
    EXPECT_EQ(ClientDataManager::Instance().SkyRpNum(), 1);
    EXPECT_FALSE(region->FlyingGo()->ActiveSelf());
    // 119 seconds leave the packet hidden, and 1.5 more make 120.5, just past the two minutes.
    AdvanceSeconds(119, 0.5f);
    EXPECT_FALSE(region->FlyingGo()->ActiveSelf());
    AdvanceSeconds(1.5, 0.5f);
    EXPECT_TRUE(region->FlyingGo()->ActiveSelf());
}

// Any wait or count comes from a claim alone: after msg 2 the packet stays in view, the counter
// stays 0 and the next click sends a fresh request.
TEST_F(RewardButtonsTest, AFailedSkyPacketStaysToBeClickedAgain) {
    OpenHome();
    Press("RedSkyRPRegion/_flyingGo");
    Reply("OnOpenFloatBox", R"({"type":10013,"msg":2})");
    EXPECT_TRUE(Node("RedSkyRPRegion/_flyingGo")->ActiveSelf());
    Press("RedSkyRPRegion/_flyingGo");
    EXPECT_EQ(SentTypes(), (std::vector<int>{10013, 10013}));
    EXPECT_EQ(ClientDataManager::Instance().SkyRpNum(), 0);
}

TEST_F(RewardButtonsTest, ASkyPacketWhoseAnswerIsUnreadableShowsItsTipAndCanBeClickedAgain) {
    OpenHome();
    Press("RedSkyRPRegion/_flyingGo");
    Frames(1);
    EXPECT_TRUE(Node("RedSkyRPRegion/_flyingGo/Waiting")->ActiveSelf());
    // Well-formed JSON, but msg is a string where a number is expected. It must not be converted
    // and taken as a claim.
    Reply("OnOpenFloatBox", R"({"type":10013,"msg":"1"})");
    EXPECT_EQ(Tips(), std::vector<std::string>{"红包没有打开，请稍后再试"});
    EXPECT_FALSE(Node("RedSkyRPRegion/_flyingGo/Waiting")->ActiveSelf());
    EXPECT_TRUE(Node("RedSkyRPRegion/_flyingGo")->ActiveSelf());
    Press("RedSkyRPRegion/_flyingGo");
    Reply("OnOpenFloatBox", R"({"type":10013,"msg":1})");
    // The balance is asked for once, after the claimed answer; the unreadable one led to no such
    // request.
    EXPECT_EQ(SentTypes(), (std::vector<int>{10013, 10013, 20002}));
    EXPECT_EQ(ClientDataManager::Instance().SkyRpNum(), 1);
}

// One case of the limit of twenty: the packet shows at the start while claimedBefore is under 20,
// and comes back after a claim only if claimedBefore + 1 is still under 20.
struct SkyDay {
    int claimedBefore;
    bool shownAtStart;
    bool shownAfterClaimAndWait;
};

class SkyDailyLimitTest : public RewardButtonsTest, public ::testing::WithParamInterface<SkyDay> {};

TEST_P(SkyDailyLimitTest, TheDaysTwentiethClaimHidesThePacketForTheRestOfTheDay) {
    RedStoData counters;
    counters.SkyRpNum = GetParam().claimedBefore;
    OpenHome(counters);
    Engine::SceneObject* flying = Node("RedSkyRPRegion/_flyingGo");
    EXPECT_EQ(flying->ActiveSelf(), GetParam().shownAtStart);
    // With the limit already reached there is nothing to claim, so these rows end here and their
    // last field is not read.
    if (!GetParam().shownAtStart) {
        flying->SetActive(true);   // clicked anyway: reported, nothing asked
        Press("RedSkyRPRegion/_flyingGo");
        EXPECT_TRUE(SentTypes().empty());
        EXPECT_TRUE(log.Contains("today's sky red packets are used up"));
        return;
    }
    Press("RedSkyRPRegion/_flyingGo");
    Reply("OnOpenFloatBox", R"({"type":10013,"msg":1})");
    // Longer than the two-minute wait, so a packet still hidden now is hidden by the daily limit.
    AdvanceSeconds(121, 0.5f);
    EXPECT_EQ(flying->ActiveSelf(), GetParam().shownAfterClaimAndWait);
}

// 18 claims become 19 and the packet returns; 19 become 20 and it stays away. The row with 25
// shows that a count beyond the limit is treated like one exactly on it.
INSTANTIATE_TEST_SUITE_P(Days, SkyDailyLimitTest,
                         ::testing::Values(SkyDay{0, true, true}, SkyDay{18, true, true}, SkyDay{19, true, false},
                                           SkyDay{20, false, false}, SkyDay{25, false, false}));

TEST_F(RewardButtonsTest, TheDaysTurnBringsBackAUsedUpSkyPacketAndTheReceiveRedPointWhileTheHomeStaysOpen) {
    // Ten seconds before midnight, set before OpenHome so that the counters are stamped with the
    // day about to end.
    clock->SetTicks(Engine::TicksFromDateTime({2026, 12, 23, 23, 59, 50}));
    RedStoData counters;
    counters.MissionRpNum = 4;
    counters.SkyRpNum = 20;
    counters.ReceiveRpNum = 10;
    OpenHome(counters);
    Engine::SceneObject* flying = Node("RedSkyRPRegion/_flyingGo");
    Engine::SceneObject* point = Node("RedReceiveRPButton/redpoint");
    EXPECT_FALSE(flying->ActiveSelf());
    EXPECT_FALSE(point->ActiveSelf());
    // One second of frames, still short of midnight, shows that the spent state holds by itself
    // and that only the change of day lifts it.
    Frames(60);
    EXPECT_FALSE(flying->ActiveSelf()) << "still the spent day";

    AdvanceSeconds(11);   // past midnight, nothing tapped
    EXPECT_TRUE(flying->ActiveSelf());
    EXPECT_TRUE(point->ActiveSelf());
    EXPECT_EQ(ClientDataManager::Instance().Data().SkyRpNum, 0);
    // Level-pass packets waiting to be opened carry over; the day's turn clears the daily counters
    // only.
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 4);
    Press("RedSkyRPRegion/_flyingGo");
    Reply("OnOpenFloatBox", R"({"type":10013,"msg":1})");
    EXPECT_EQ(ClientDataManager::Instance().SkyRpNum(), 1);
}

// ---- the module filter and the money bar ------------------------------------------------------

TEST_F(RewardButtonsTest, TheModuleFilterKeepsOnlyElementsMarkedInverse) {
    for (const bool inverse : {false, true}) {
        Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
        // The parent is off while the filter is added and given its settings, so the filter first
        // becomes active with _inverse already read. Then false hides the element and true leaves
        // it shown.
        parent->SetActive(false);
        Engine::SceneObject* element = Engine::SceneObject::Create("Element", parent);
        auto* filter = element->AddComponent<RedModuleFilter>();
        filter->ReadSettings(nlohmann::json{{"_inverse", inverse}});
        parent->SetActive(true);
        EXPECT_EQ(element->ActiveSelf(), inverse);
    }
    OpenHome();
    EXPECT_TRUE(Node("LeftRewards")->ActiveSelf());
    EXPECT_TRUE(Node("RightRewards")->ActiveSelf());
}

TEST_F(RewardButtonsTest, TheMoneyBarShowsTheHostsBalanceAtOnceAndRefusesANegativeOne) {
    OpenHome();
    MoneyBar* bar = MoneyBar::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Icon(), Node("MoneyBar/_icon"));
    EXPECT_EQ(Text("MoneyBar/_numTMP"), "0");
    // Each answer below gets its own request first, so a refused balance is refused for its value
    // and not for arriving unasked.
    KoSdkMgr::RequestUserInfo();
    Reply("OnRequestUserInfo", R"({"msg":{"coin":1250,"user_id":"user1"}})");
    EXPECT_EQ(Text("MoneyBar/_numTMP"), "1250");
    KoSdkMgr::RequestUserInfo();
    Reply("OnRequestUserInfo", R"({"msg":{"coin":-5,"user_id":"user1"}})");
    // A refused balance leaves the last good one standing, both in KoSdkMgr and on the label.
    EXPECT_EQ(KoSdkMgr::RpNum(), 1250);
    EXPECT_EQ(Text("MoneyBar/_numTMP"), "1250");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "\"coin\" is negative"));
    KoSdkMgr::RequestUserInfo();
    // This is 2 to the power 32. Cut down to 32 bits it would read as 0, so a label still at 1250
    // shows it was refused and not wrapped.
    Reply("OnRequestUserInfo", R"({"msg":{"coin":4294967296,"user_id":"user1"}})");
    EXPECT_EQ(Text("MoneyBar/_numTMP"), "1250");
    home->DestroySelf();
    // Lets the destruction take effect before Instance is read; the bar must clear it, or later
    // callers would hold a pointer to a destroyed object.
    Frames(2);
    EXPECT_EQ(MoneyBar::Instance(), nullptr);
}
