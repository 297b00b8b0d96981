/*
 * Plays the host's side of the bridge: a test opens a request through KoSdkMgr, sends a JSON
 * answer to one of its handlers by name, then checks what the game did with it. The results are
 * read from reward and failure callbacks, from events, from the log, from the requests the
 * recording host kept, and from the settings, user and storage managers. Order matters, because
 * reward, page, user-info and load answers take effect while a request of their kind waits and are
 * otherwise logged and ignored. A reward request ends by success, failure, an unreadable answer or
 * a timeout, while the setting page stays open through many answers. Tables drive the
 * parameterised suites, so a new case is usually a new row.
 */
#include "host/KoSdkMgr.h"
#include "host/CoinsArrivedEvent.h"
#include "host/HostRequestType.h"
#include "engine/Engine.h"
#include "foundation/EventManager.h"
#include "host/RecordingHost.h"
#include "host/UserManager.h"
#include "storage/SettingManager.h"
#include "storage/StorageHelper.h"
#include "support/QuillfenTest.h"

#include <functional>
#include <optional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

using namespace Quillfen;
using Quillfen::Test::RecordingHost;

namespace {

// Base fixture for the whole suite. Members initialise in declaration order before the constructor
// body runs, so the recording host exists and KoSdkMgr is installed by the time the host is
// attached.
class ReplyTest : public Test::QuillfenTest {
protected:
    // Held as a shared pointer because the same object goes to AttachHost and is read by the tests
    // afterwards: what the game sends shows up in its sent list.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    KoSdkMgr* listener = KoSdkMgr::Install();

    ReplyTest() {
        SettingManager::Init();
        KoSdkMgr::AttachHost(host);
    }

    // Sends by object name and handler name, as text, then runs one frame, so the checks after a
    // Reply see the state that frame left. The handler name is not checked at compile time; a
    // misspelt one ends up as a logged "has no handler" error.
    void Reply(const std::string& handler, const std::string& json) {
        Engine::Engine::Instance().SendMessage("KoSdkMgr", handler, json);
        Frames(1);
    }
    // Counts the recorded requests of type 20002 by adding each comparison as 0 or 1. The count
    // covers the whole test and log.Clear does not reset it, so later expectations are running
    // totals: 1 after the first paid reward, 2 after the second.
    int UserInfoRequests() const {
        int n = 0;
        for (const auto& r : host->sent) n += r.type == 20002;
        return n;
    }
};

// The five handlers that settle a recorded reward.
struct RewardCase {
    std::string handler;
    // Used both as the "type" number written into the answer and, cast to HostRequestType, as the
    // key for asking KoSdkMgr what still waits.
    int type;
    std::function<void(KoSdkMgr::Action, KoSdkMgr::RewardWait)> request;
    // The "msg" value this handler takes as its own failure; 1 is success for every row.
    int failure;
    KoSdkMgr::Failure failureKind;   // how its failure value ends the request
    // Log texts are compared literally, so a reworded message in a handler must be changed here
    // too.
    std::string failureText, successText;
    bool msgFirst;   // the video handler reads "msg" before "type"
};

// Takes the type apart from the case so that a test can send a wrong one. For the video row with
// msg -1 it gives {"msg":-1,"type":20001}; for the others the type comes first. There are no
// spaces, and the log check for the raw answer relies on getting this same text back.
std::string RewardReply(const RewardCase& c, int type, int msg) {
    return c.msgFirst ? "{\"msg\":" + std::to_string(msg) + ",\"type\":" + std::to_string(type) + "}"
                      : "{\"type\":" + std::to_string(type) + ",\"msg\":" + std::to_string(msg) + "}";
}

// The value 2 does not end every request alike: three rows report Closed, while OnOpenFloatBox
// reports Refused. OnOpenVideoAd fails on -1 instead and also reports Refused. The lambdas give
// the five open calls one signature, so that each test body is written once.
const RewardCase kRewards[] = {
    {"OnOpenMissionRp", 10004, [](KoSdkMgr::Action a, KoSdkMgr::RewardWait w) { KoSdkMgr::OpenMissionRp(std::move(a), std::move(w)); },
     2, KoSdkMgr::Failure::Closed, "红包关闭", "播放完成", false},
    {"OnOpenLevelupRp", 10005, [](KoSdkMgr::Action a, KoSdkMgr::RewardWait w) { KoSdkMgr::OpenLevelupRp(std::move(a), std::move(w)); },
     2, KoSdkMgr::Failure::Closed, "红包关闭", "播放完成", false},
    {"OnOpenEraseRp", 10006, [](KoSdkMgr::Action a, KoSdkMgr::RewardWait w) { KoSdkMgr::OpenEraseRp(std::move(a), std::move(w)); },
     2, KoSdkMgr::Failure::Closed, "红包关闭", "播放完成", false},
    {"OnOpenFloatBox", 10013, [](KoSdkMgr::Action a, KoSdkMgr::RewardWait w) { KoSdkMgr::OpenFloatBox(std::move(a), std::move(w)); },
     2, KoSdkMgr::Failure::Refused, "获取广告失败", "播放完成", false},
    {"OnOpenVideoAd", 20001, [](KoSdkMgr::Action a, KoSdkMgr::RewardWait w) { KoSdkMgr::OpenVideoAd(std::move(a), std::move(w)); },
     -1, KoSdkMgr::Failure::Refused, "广告获取失败", "广告关闭", true},
};

// Every TEST_P on this fixture runs once for each row of kRewards, with a fresh fixture each time.
class RewardReplyTest : public ReplyTest, public ::testing::WithParamInterface<RewardCase> {};

} // namespace

// Requests of one type form a queue: an answer carries no request id, so it settles the oldest
// one. Two requests and two answers must give one payment each, never two to the same callback.
TEST_P(RewardReplyTest, TwoRequestsWaitEachWithItsOwnCallbackAndEachSuccessPaysItsOwn) {
    const RewardCase& c = GetParam();
    int first = 0, second = 0;
    c.request([&] { ++first; }, {});
    c.request([&] { ++second; }, {});
    // Counted before any answer, to show that the second request joined the first rather than
    // replacing it.
    EXPECT_EQ(KoSdkMgr::WaitingCount(static_cast<HostRequestType>(c.type)), 2u);
    Reply(c.handler, RewardReply(c, c.type, 1));
    EXPECT_EQ(first, 1) << "the oldest request takes the first answer";
    EXPECT_EQ(second, 0);
    // The raw answer is logged as well as its meaning, so both lines are expected.
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: " + c.handler + "; " + RewardReply(c, c.type, 1)));
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: " + c.handler + "; " + c.successText));
    EXPECT_EQ(UserInfoRequests(), 1);
    Reply(c.handler, RewardReply(c, c.type, 1));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(UserInfoRequests(), 2);
    EXPECT_FALSE(KoSdkMgr::IsWaiting(static_cast<HostRequestType>(c.type)));

    // Emptied so that the warning found below can come from the third answer alone.
    log.Clear();
    Reply(c.handler, RewardReply(c, c.type, 1));   // a third answer: nobody asked for it
    EXPECT_EQ(first + second, 2);
    EXPECT_EQ(UserInfoRequests(), 2);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "[ZZ]KoSdkMgr: " + c.handler + "; no request waits for this answer, ignored"));
}

TEST_P(RewardReplyTest, FailureEndsTheRequestWithoutRewardOrRefresh) {
    const RewardCase& c = GetParam();
    int granted = 0;
    std::vector<KoSdkMgr::Failure> failures;
    // The second argument pairs a reward name with a failure callback. The name is what
    // IsWaiting("Reward") looks up, independent of the request type.
    c.request([&] { ++granted; }, {"Reward", [&](KoSdkMgr::Failure why) { failures.push_back(why); }});
    EXPECT_TRUE(KoSdkMgr::IsWaiting("Reward"));
    Reply(c.handler, RewardReply(c, c.type, c.failure));
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: " + c.handler + "; " + c.failureText));
    EXPECT_EQ(UserInfoRequests(), 0);
    // Comparing the whole vector checks the kind and also that the callback ran exactly once.
    EXPECT_EQ(failures, std::vector<KoSdkMgr::Failure>{c.failureKind});
    EXPECT_FALSE(KoSdkMgr::IsWaiting("Reward"));
    Reply(c.handler, RewardReply(c, c.type, 1));   // too late: that request has ended
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(failures.size(), 1u);
}

// Sends 7, which is neither success (1) nor a failure value in the table (2 or -1). It ends as
// Refused even for the rows whose own failure is Closed, and neither known log text may appear.
TEST_P(RewardReplyTest, AnotherOutcomeEndsTheRequestAsRefused) {
    const RewardCase& c = GetParam();
    int granted = 0;
    std::vector<KoSdkMgr::Failure> failures;
    c.request([&] { ++granted; }, {"Reward", [&](KoSdkMgr::Failure why) { failures.push_back(why); }});
    log.Clear();
    Reply(c.handler, RewardReply(c, c.type, 7));
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(UserInfoRequests(), 0);
    EXPECT_EQ(failures, std::vector<KoSdkMgr::Failure>{KoSdkMgr::Failure::Refused});
    EXPECT_FALSE(log.Contains(c.failureText));
    EXPECT_FALSE(log.Contains(c.successText));
}

TEST_P(RewardReplyTest, AnAnswerNobodyWaitsForIsLoggedAndIgnored) {
    const RewardCase& c = GetParam();
    // Success, the row's own failure and a value no handler knows are treated alike here: without
    // a waiting request the outcome does not matter. The log is cleared on each pass so that an
    // earlier warning cannot satisfy a later check.
    for (const int outcome : {1, c.failure, 424242}) {
        log.Clear();
        Reply(c.handler, RewardReply(c, c.type, outcome));
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, c.handler + "; no request waits for this answer, ignored"));
        EXPECT_FALSE(log.Contains(c.successText));
    }
    // Shows the order inside the handler: the check for a waiting request comes before parsing, so
    // even text that is no JSON gives no "not JSON" error.
    Reply(c.handler, "not json");
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "not JSON")) << "unasked, it is not even read";
    EXPECT_EQ(UserInfoRequests(), 0);
}

// An answer naming another request's type, sent to this handler, answers nothing it asked.
TEST_P(RewardReplyTest, AnAnswerNamingAnotherTypeEndsTheWaitingRequestUnpaid) {
    const RewardCase& c = GetParam();
    int granted = 0;
    std::vector<KoSdkMgr::Failure> failures;
    c.request([&] { ++granted; }, {"Reward", [&](KoSdkMgr::Failure why) { failures.push_back(why); }});
    // Picks a type that differs from the row's own: 10013 for four rows, 10004 for the row that is
    // itself 10013. The outcome is 1, so the type mismatch is the one thing that can stop the
    // payment.
    Reply(c.handler, RewardReply(c, c.type == 10013 ? 10004 : 10013, 1));
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "is not the waiting request's " + std::to_string(c.type)));
    // The mismatch uses up the waiting request as Unreadable; it does not stay open for a correct
    // answer.
    EXPECT_EQ(failures, std::vector<KoSdkMgr::Failure>{KoSdkMgr::Failure::Unreadable});
    EXPECT_EQ(UserInfoRequests(), 0);
}

TEST_P(RewardReplyTest, MalformedRepliesEndTheirRequestAsAFailureAndTheNextRequestWorks) {
    const RewardCase& c = GetParam();
    const std::string t = std::to_string(c.type);
    // The two conditional entries leave out first the member the handler reads first, then the one
    // it reads second. Several others would turn into success under a loose conversion: "1", 1.0
    // and true all become 1, and 4294967297 is 2^32 + 1, which cut to 32 bits is 1. Each must be
    // refused as it stands.
    const std::vector<std::string> malformed = {
        "not json",
        "",
        "[1,2]",
        "{}",
        c.msgFirst ? "{\"type\":" + t + "}" : "{\"msg\":1}",
        c.msgFirst ? "{\"msg\":1}" : "{\"type\":" + t + "}",
        "{\"type\":\"" + t + "\",\"msg\":1}",
        "{\"type\":" + t + ",\"msg\":\"1\"}",
        "{\"type\":" + t + ",\"msg\":1.0}",
        "{\"type\":" + t + ",\"msg\":true}",
        "{\"type\":" + t + ",\"msg\":null}",
        "{\"type\":" + t + ",\"msg\":4294967297}",
    };
    int granted = 0;
    for (const std::string& text : malformed) {
        std::vector<KoSdkMgr::Failure> failures;
        // A new request on every pass, since the bad answer before it has ended the last one.
        // Without it the text would be dropped unread and no error would be logged.
        c.request([&] { ++granted; }, {"Reward", [&](KoSdkMgr::Failure why) { failures.push_back(why); }});
        log.Clear();
        Reply(c.handler, text);
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]KoSdkMgr: " + c.handler + "; ")) << text << "\n" << log.Dump();
        EXPECT_EQ(granted, 0) << text;
        EXPECT_EQ(failures, std::vector<KoSdkMgr::Failure>{KoSdkMgr::Failure::Unreadable}) << text;
        EXPECT_FALSE(KoSdkMgr::IsWaiting("Reward")) << text;
    }
    EXPECT_EQ(UserInfoRequests(), 0);
    // Asked with an empty wait, so neither a name nor a failure callback is needed for a request
    // to be paid.
    c.request([&] { ++granted; }, {});
    Reply(c.handler, RewardReply(c, c.type, 1));   // the game went on: the next request is paid
    EXPECT_EQ(granted, 1);
}

// The clock is moved by hand, on both sides of the limit. With the 30 s that the log line below
// names, the request still waits at 29.5 s and has ended as NoAnswer at 30.5 s.
TEST_P(RewardReplyTest, ARequestNobodyAnswersEndsAfterItsWaitOfGameTime) {
    const RewardCase& c = GetParam();
    int granted = 0;
    std::vector<KoSdkMgr::Failure> failures;
    c.request([&] { ++granted; }, {"Reward", [&](KoSdkMgr::Failure why) { failures.push_back(why); }});
    AdvanceSeconds(KoSdkMgr::AnswerWaitSeconds - 0.5);
    EXPECT_TRUE(KoSdkMgr::IsWaiting("Reward"));
    EXPECT_TRUE(failures.empty());
    AdvanceSeconds(1);
    EXPECT_FALSE(KoSdkMgr::IsWaiting("Reward"));
    EXPECT_EQ(failures, std::vector<KoSdkMgr::Failure>{KoSdkMgr::Failure::NoAnswer});
    // The number is spelt out here while the waits above use AnswerWaitSeconds, so changing that
    // constant can mean changing this text.
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, c.handler + "; no answer in 30 s of game time, given up"));
    Reply(c.handler, RewardReply(c, c.type, 1));   // a late answer pays nothing
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(failures.size(), 1u);
}

// The handler name becomes the test's suffix, so it must be unique within the table and hold only
// characters GoogleTest allows in a name.
INSTANTIATE_TEST_SUITE_P(Rewards, RewardReplyTest, ::testing::ValuesIn(kRewards),
                         [](const auto& test) { return test.param.handler; });

// What a paid reward's answer may say of its coins: announced once the reward is granted, or, when
// it is no amount, neither paid nor announced.
struct CoinAmountCase {
    const char* name;
    const char* amount;   // the member as the answer writes it; empty: no such member
    // Also decides whether a failure callback and a coinAmount error are expected: an unpaid row
    // has both, a paid row neither.
    bool paid;
    // Empty means no event at all, which is different from an event with 0 coins: the row without
    // the member is paid in silence, the row with 0 is paid and announces 0.
    std::optional<int> announced;
};

// Adds a subscriber for arriving coins to the reply fixture and notes down each event for the test
// to compare.
class CoinAmountTest : public ReplyTest, public ::testing::WithParamInterface<CoinAmountCase> {
protected:
    // Static because OnArrival is static and has no fixture to write to. It therefore outlives
    // each test, and the constructor has to clear it.
    static inline std::vector<std::tuple<int, std::string, int>> s_arrivals;   // type, reward, coins
    // The cast is unchecked and holds because this handler is subscribed for CoinsArrivedEvent
    // alone.
    static void OnArrival(const EventBase& e) {
        const auto& a = static_cast<const CoinsArrivedEvent&>(e);
        s_arrivals.emplace_back(Code(a.Type), a.Reward, a.Coins);
    }
    CoinAmountTest() {
        s_arrivals.clear();
        EventManager::Subscribe<CoinsArrivedEvent>(EventHandler::Of(&CoinAmountTest::OnArrival));
    }
};

TEST_P(CoinAmountTest, APaidRewardAnnouncesTheCoinsItsAnswerNamesAndABadAmountPaysNothing) {
    const CoinAmountCase& c = GetParam();
    int granted = 0;
    std::vector<KoSdkMgr::Failure> failures;
    // The name given here is the one the arrival event carries, which the expected tuple below
    // checks.
    KoSdkMgr::OpenMissionRp([&] { ++granted; }, {"MissionRp", [&](KoSdkMgr::Failure why) { failures.push_back(why); }});
    // An empty amount leaves the member out completely. For "50" the answer becomes
    // {"type":10004,"msg":1,"coinAmount":50}; the amount is pasted in unquoted, so a row can also
    // write text, a fraction or null.
    const std::string member = *c.amount ? std::string(",\"coinAmount\":") + c.amount : std::string();
    Reply("OnOpenMissionRp", "{\"type\":10004,\"msg\":1" + member + "}");
    // An answer with msg 1 is not enough: a bad amount withholds the reward and the account
    // refresh too, so the amount must be checked before anything is granted.
    EXPECT_EQ(granted, c.paid ? 1 : 0);
    EXPECT_EQ(UserInfoRequests(), c.paid ? 1 : 0);
    EXPECT_EQ(failures.empty(), c.paid);
    if (c.announced) {
        EXPECT_EQ(s_arrivals, (std::vector<std::tuple<int, std::string, int>>{{10004, "MissionRp", *c.announced}}));
    } else {
        EXPECT_TRUE(s_arrivals.empty());
    }
    EXPECT_EQ(log.Contains(Engine::LogSeverity::Error, "coinAmount"), !c.paid) << log.Dump();
    EXPECT_FALSE(KoSdkMgr::IsWaiting("MissionRp"));
}

// The accepted range is 0 to 1000000, both ends included, with 1000001 as the first value refused.
// 99999999999 does not fit a 32-bit int and must be refused rather than wrapped. A null member
// counts as a bad amount, unlike a missing one.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinAmountTest,
                         ::testing::Values(CoinAmountCase{"None", "", true, std::nullopt},
                                           CoinAmountCase{"Fifty", "50", true, 50},
                                           CoinAmountCase{"Zero", "0", true, 0},
                                           CoinAmountCase{"TheMost", "1000000", true, 1'000'000},
                                           CoinAmountCase{"Negative", "-50", false, std::nullopt},
                                           CoinAmountCase{"Huge", "1000001", false, std::nullopt},
                                           CoinAmountCase{"BeyondInt", "99999999999", false, std::nullopt},
                                           CoinAmountCase{"AText", "\"50\"", false, std::nullopt},
                                           CoinAmountCase{"AFraction", "5.5", false, std::nullopt},
                                           CoinAmountCase{"Null", "null", false, std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReplyTest, TheFreeRedPacketWaitsForItsAnswerAndAnnouncesItsCoins) {
    std::vector<int> coins;
    // The unary plus turns the lambda into a plain function pointer, which cannot capture. The
    // handler reaches the local vector through this static pointer instead, set again on each run.
    static std::vector<int>* seen = nullptr;
    seen = &coins;
    EventManager::Subscribe<CoinsArrivedEvent>(
        EventHandler::Of(+[](const EventBase& e) { seen->push_back(static_cast<const CoinsArrivedEvent&>(e).Coins); }));
    // Takes no reward callback, so success shows only in the coin event and the account refresh.
    KoSdkMgr::OpenFreeRp();
    EXPECT_TRUE(KoSdkMgr::IsWaiting(HostRequestType::FreeRp));
    Reply("OnOpenFreeRp", R"({"type":10011,"msg":1,"coinAmount":50})");
    EXPECT_EQ(coins, std::vector<int>{50});
    EXPECT_EQ(UserInfoRequests(), 1);
    EXPECT_FALSE(KoSdkMgr::IsWaiting(HostRequestType::FreeRp));
}

// The request must be finished even though its action throws. If it kept waiting, the second
// answer would run the action again and runs would be 2. The exception must also stop at the
// bridge, where it is logged, and not reach Reply.
TEST_F(ReplyTest, ARewardActionThatFailsIsNotGrantedAgainByALaterReply) {
    int runs = 0;
    KoSdkMgr::OpenMissionRp([&] {
        ++runs;
        throw std::runtime_error("reward failed");
    });
    Reply("OnOpenMissionRp", R"({"type":10004,"msg":1})");
    Reply("OnOpenMissionRp", R"({"type":10004,"msg":1})");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "reward failed"));
}

// Bubble answers carry no "type", only "msg". Just the value 1 refreshes the account, so the
// running count goes from 0 to 1 and then stays there.
TEST_F(ReplyTest, BubbleSuccessRefreshesTheAccountAndClosedOnlyLogs) {
    KoSdkMgr::OpenBubbleRp();
    Reply("OnOpenBubbleRp", R"({"msg":2})");
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: OnOpenBubbleRp; 红包关闭"));
    EXPECT_EQ(UserInfoRequests(), 0);
    KoSdkMgr::OpenBubbleRp();
    Reply("OnOpenBubbleRp", R"({"msg":1})");
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: OnOpenBubbleRp; 播放完成"));
    EXPECT_EQ(UserInfoRequests(), 1);
    // The unknown value 9 ends this request without a refresh. That is why the msg 1 that follows
    // finds nothing waiting and the count remains 1.
    KoSdkMgr::OpenBubbleRp();
    Reply("OnOpenBubbleRp", R"({"msg":9})");
    EXPECT_EQ(UserInfoRequests(), 1);
    Reply("OnOpenBubbleRp", R"({"msg":1})");   // unasked
    EXPECT_EQ(UserInfoRequests(), 1);
    EXPECT_FALSE(KoSdkMgr::IsWaiting(HostRequestType::BubbleRp));
}

TEST_F(ReplyTest, RankLogsSuccessOnlyForState200AndOnlyWhenAsked) {
    // Sent with the success state but before any request, so the missing log line is due to nobody
    // having asked, not to the state.
    Reply("OnOpenRank", R"({"state":200})");
    EXPECT_FALSE(log.Contains("OnOpenRank; 成功"));
    KoSdkMgr::OpenRank(1);
    Reply("OnOpenRank", R"({"state":404})");
    EXPECT_FALSE(log.Contains("OnOpenRank; 成功"));
    KoSdkMgr::OpenRank(1);
    Reply("OnOpenRank", R"({"state":200})");
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: OnOpenRank; 成功"));
}

namespace {
// One answer from the setting page and the state expected after it: both switches and whether the
// game was told to quit.
struct SettingCase {
    // More than a label: the test compares it with "SoundOn" and "MusicOn" to choose the starting
    // state, so renaming those rows would weaken their checks.
    std::string name;
    int msg;
    bool music, sound, quit;
};
class SettingReplyTest : public ReplyTest, public ::testing::WithParamInterface<SettingCase> {};
} // namespace

TEST_P(SettingReplyTest, TurnsOneSwitchOrQuits) {
    const SettingCase& c = GetParam();
    SettingManager::SetIsMusicOn(true);
    SettingManager::SetIsSoundOn(true);
    // Both switches start on, so a row that turns one on must first have it off. Otherwise it
    // would pass even if the answer did nothing.
    if (c.name == "SoundOn") SettingManager::SetIsSoundOn(false);
    if (c.name == "MusicOn") SettingManager::SetIsMusicOn(false);
    // Opens the page with the current switches. Without this the answer would be ignored as
    // unasked.
    KoSdkMgr::OpenSetting(SettingManager::IsMusicOn(), SettingManager::IsSoundOn());
    Reply("OnOpenSetting", "{\"msg\":" + std::to_string(c.msg) + "}");
    EXPECT_EQ(SettingManager::IsMusicOn(), c.music);
    EXPECT_EQ(SettingManager::IsSoundOn(), c.sound);
    EXPECT_EQ(Engine::Engine::Instance().QuitRequested(), c.quit);
}

// The sign gives the direction and the size gives the switch: 1 and -1 turn music on and off, 2
// and -2 do the same for sound. 0 quits, and 3 changes nothing. The -2 row, for example, leaves
// music on and sound off.
INSTANTIATE_TEST_SUITE_P(Settings, SettingReplyTest,
                         ::testing::Values(SettingCase{"Quit", 0, true, true, true},
                                           SettingCase{"MusicOn", 1, true, true, false},
                                           SettingCase{"MusicOff", -1, false, true, false},
                                           SettingCase{"SoundOn", 2, true, true, false},
                                           SettingCase{"SoundOff", -2, true, false, false},
                                           SettingCase{"Other", 3, true, true, false}),
                         [](const auto& test) { return test.param.name; });

// The setting page reports each switch while it is open, and never says it closed.
TEST_F(ReplyTest, TheSettingPageAnswersOnlyOnceOpenedAndThenForEverySwitch) {
    SettingManager::SetIsMusicOn(true);
    SettingManager::SetIsSoundOn(true);
    // 0 would quit and -1 would turn music off if a page were open; neither may happen here.
    Reply("OnOpenSetting", R"({"msg":0})");
    Reply("OnOpenSetting", R"({"msg":-1})");
    EXPECT_FALSE(Engine::Engine::Instance().QuitRequested()) << "no page was opened: nothing quits the game";
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "OnOpenSetting; no request waits for this answer, ignored"));

    // One opening serves three answers: -1 turns music off, -2 turns sound off and, later, 1 turns
    // music on again. The end state is music on and sound off.
    KoSdkMgr::OpenSetting(true, true);
    Reply("OnOpenSetting", R"({"msg":-1})");
    Reply("OnOpenSetting", R"({"msg":-2})");
    // Goes past the time that ends an unanswered reward request. The setting request must not
    // expire, as the page may stay open for any length of time, and its count is still 1 at the
    // end.
    AdvanceSeconds(KoSdkMgr::AnswerWaitSeconds + 1);
    Reply("OnOpenSetting", R"({"msg":1})");
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_EQ(KoSdkMgr::WaitingCount(HostRequestType::Setting), 1u);
}

namespace {
// Reads the balance from inside the event, which shows whether it was already stored when the
// change was announced.
struct ChangeCounter {
    int announced = 0;
    // Starts at -1, a value the balance does not take here, so that "never called" differs from
    // "saw 0".
    int seenCoins = -1;
    void OnChange(const EventBase&) {
        ++announced;
        seenCoins = KoSdkMgr::RpNum();
    }
};
} // namespace

TEST_F(ReplyTest, UserInfoSetsTheBalanceAndTheUserIdThenAnnouncesIt) {
    ChangeCounter counter;
    // The handler points at a local object, so the test unsubscribes it at the end, before the
    // counter goes out of scope.
    EventManager::Subscribe<KoSdkMgr::DataChangeEvent>(EventHandler::Of(&counter, &ChangeCounter::OnChange));
    EXPECT_EQ(KoSdkMgr::RpNum(), 0);
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("user1"));
    KoSdkMgr::RequestUserInfo();
    // Neither the missing "type" nor the additional "extra" member stops this handler; it needs
    // just "coin" and "user_id" inside "msg".
    Reply("OnRequestUserInfo", R"({"msg":{"coin":1234,"user_id":"u-42"},"extra":[1]})");
    EXPECT_EQ(KoSdkMgr::RpNum(), 1234);
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("u-42"));
    EXPECT_EQ(counter.announced, 1);
    EXPECT_EQ(counter.seenCoins, 1234);
    EXPECT_TRUE(KoSdkMgr::IsUserInfoRequestComplete());
    EventManager::UnSubscribe<KoSdkMgr::DataChangeEvent>(EventHandler::Of(&counter, &ChangeCounter::OnChange));
}

// A stray user-info answer would switch the player and his records.
// The pages a host serves, as its user info tells them; a list that is no list of codes is taken as
// saying nothing (every page shown) with one line, and a later answer tells them again.
TEST_F(ReplyTest, TheUserInfoTellsWhichPagesTheHostServesAndAMalformedListSaysNothing) {
    struct Case {
        const char* pages;   // the member as written; empty: none
        // No value means the host said nothing and every page counts as served; an empty list
        // means it serves none. The two must not be mixed up.
        std::optional<std::vector<int>> served;
        bool logged;
    };
    // The order helps: the first malformed row follows "[]", so expecting no value there proves
    // that a bad list replaces the earlier one instead of leaving it in force.
    const Case cases[] = {
        {"", std::nullopt, false},
        {"[10004,10013]", std::vector<int>{10004, 10013}, false},
        {"[]", std::vector<int>{}, false},
        {"\"10009\"", std::nullopt, true},
        {"[10009,\"x\"]", std::nullopt, true},
        {"[1.5]", std::nullopt, true},
        {"[99999999999]", std::nullopt, true},
        {"null", std::nullopt, true},
    };
    for (const Case& c : cases) {
        log.Clear();
        KoSdkMgr::RequestUserInfo();
        const std::string member = *c.pages ? std::string(",\"pages\":") + c.pages : std::string();
        // The list sits inside "msg", beside the coin. For "[]" the answer is
        // {"type":20002,"msg":{"coin":5,"user_id":"u","pages":[]}}. A bad list does not spoil the
        // rest, so the balance is still set to 5.
        Reply("OnRequestUserInfo", R"({"type":20002,"msg":{"coin":5,"user_id":"u")" + member + "}}");
        EXPECT_EQ(KoSdkMgr::RpNum(), 5) << c.pages;
        EXPECT_EQ(KoSdkMgr::ServedPages(), c.served) << c.pages;
        // Size 2 stands for the one row that lists 10013, the float box's code. A new row with two
        // other codes would break this shortcut.
        EXPECT_EQ(KoSdkMgr::ServesPage(HostRequestType::FloatBox), !c.served || c.served->size() == 2) << c.pages;
        // Neither list in the table names this page, so it is served just when there is no list.
        EXPECT_EQ(KoSdkMgr::ServesPage(HostRequestType::Sign), !c.served) << c.pages;
        EXPECT_EQ(log.Count("\"pages\" is no list of request codes"), c.logged ? 1 : 0) << c.pages << log.Dump();
    }
}

// The first answer uses up the single request. The second differs in both coin and user id, so
// either one leaking through would show.
TEST_F(ReplyTest, AUserInfoAnswerNobodyAskedForChangesNeitherTheBalanceNorThePlayer) {
    KoSdkMgr::RequestUserInfo();
    Reply("OnRequestUserInfo", R"({"msg":{"coin":5,"user_id":"user1"}})");
    Reply("OnRequestUserInfo", R"({"msg":{"coin":99,"user_id":"someone-else"}})");
    EXPECT_EQ(KoSdkMgr::RpNum(), 5);
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("user1"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "OnRequestUserInfo; no request waits for this answer, ignored"));
}

namespace {
struct UserInfoMalformed {
    std::string name, text;
    bool flagSet;      // the request has ended, so the boot goes on
    int rpNum;         // what stood before the handler stopped
};
class UserInfoMalformedTest : public ReplyTest, public ::testing::WithParamInterface<UserInfoMalformed> {};
} // namespace

// The handler stores the coin before it reads the user id and does not undo it. A bad id therefore
// leaves the new balance next to the old user, "user1".
TEST_P(UserInfoMalformedTest, StopsWithAnErrorKeepingWhatWasDoneBefore) {
    const UserInfoMalformed& c = GetParam();
    KoSdkMgr::RequestUserInfo();
    Reply("OnRequestUserInfo", c.text);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]KoSdkMgr: OnRequestUserInfo; ")) << log.Dump();
    EXPECT_EQ(KoSdkMgr::IsUserInfoRequestComplete(), c.flagSet);
    EXPECT_EQ(KoSdkMgr::RpNum(), c.rpNum);
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("user1"));
}

// Rows that fail at or before "coin" keep the balance at 0; those with a good coin and a bad id
// leave 5. Types are strict: the text "5" is no coin, the number 42 is no id, and an object
// written as text inside "msg" is not parsed a second time.
INSTANTIATE_TEST_SUITE_P(
    UserInfo, UserInfoMalformedTest,
    ::testing::Values(UserInfoMalformed{"NotJson", "{msg:", true, 0},
                      UserInfoMalformed{"NoMsg", R"({"coin":1})", true, 0},
                      UserInfoMalformed{"MsgNotObject", R"({"msg":"{\"coin\":1}"})", true, 0},
                      UserInfoMalformed{"NoCoin", R"({"msg":{"user_id":"u"}})", true, 0},
                      UserInfoMalformed{"CoinText", R"({"msg":{"coin":"5","user_id":"u"}})", true, 0},
                      UserInfoMalformed{"CoinFraction", R"({"msg":{"coin":5.5,"user_id":"u"}})", true, 0},
                      UserInfoMalformed{"NoUserId", R"({"msg":{"coin":5}})", true, 5},
                      UserInfoMalformed{"UserIdNumber", R"({"msg":{"coin":5,"user_id":42}})", true, 5},
                      UserInfoMalformed{"UserIdNull", R"({"msg":{"coin":5,"user_id":null}})", true, 5}),
    [](const auto& test) { return test.param.name; });

TEST_F(ReplyTest, LoadUserDataHandsTheCloudCopyToStorageThenSetsTheFlag) {
    // A record that the cloud answer below does not mention, to show that loading merges by record
    // name and does not replace the whole cache.
    StorageHelper::SaveJson("Setting", R"({"IsMusicOn":true})");
    KoSdkMgr::LoadUserData();
    Reply("OnLoadUserData", R"({"type":20005,"msg":{"Power":"{\"n\":3}"}})");
    EXPECT_TRUE(KoSdkMgr::IsLoadUserDataComplete());
    // Each record's value is a string holding JSON, so the escaped text in the answer is stored as
    // {"n":3}.
    EXPECT_EQ(StorageHelper::Cache().at("Power"), R"({"n":3})");
    // The record only this device has stays beside the cloud's; the settings manager took it again.
    EXPECT_EQ(StorageHelper::Cache().size(), 2u);
    EXPECT_TRUE(SettingManager::IsMusicOn());
    // Compared character for character, including member order. The saved text had just IsMusicOn,
    // so the members it lacked come out as false, 0 or 100. A new setting would have to be added
    // here.
    EXPECT_EQ(StorageHelper::Cache().at("Setting"),
              R"({"IsMusicOn":true,"IsSoundOn":false,"IsVibrateOn":false,"TextSize":0,"TrayMode":0,)"
              R"("MusicVolume":100,)"
              R"("SoundVolume":100,"Fullscreen":false})");
}

// An explicit null is a valid answer that brings no records. It differs from an absent "msg",
// which the malformed cases below treat as an error.
TEST_F(ReplyTest, LoadUserDataWithNullChangesNothingButEndsTheWait) {
    StorageHelper::SaveJson("Setting", R"({"IsMusicOn":true})");
    KoSdkMgr::LoadUserData();
    Reply("OnLoadUserData", R"({"type":20005,"msg":null})");
    EXPECT_TRUE(KoSdkMgr::IsLoadUserDataComplete());
    EXPECT_TRUE(StorageHelper::Cache().contains("Setting"));
}

TEST_F(ReplyTest, AMalformedLoadReplyLeavesTheCacheAndEndsTheLoad) {
    StorageHelper::SaveJson("Setting", R"({"IsMusicOn":true})");
    // A copy and not a reference, so the comparison after each bad answer is with the original
    // contents.
    const auto before = StorageHelper::Cache();
    // Unlike user info, a load answer must have a numeric "type": the last text has a usable "msg"
    // and is still refused. Each pass asks again because the bad answer ended the load before it.
    for (const std::string text : {"]", "{}", R"({"type":"20005","msg":{}})", R"({"type":20005})", R"({"msg":{"Power":"{}"}})"}) {
        KoSdkMgr::LoadUserData();
        log.Clear();
        Reply("OnLoadUserData", text);
        EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]KoSdkMgr: OnLoadUserData; ")) << text;
        EXPECT_TRUE(KoSdkMgr::IsLoadUserDataComplete()) << text << ": the boot waits for an ended load no longer";
        EXPECT_FALSE(KoSdkMgr::IsWaiting(HostRequestType::UserData)) << text;
        EXPECT_EQ(StorageHelper::Cache(), before) << text;
    }
}

// An older cloud copy arriving unasked would put older records over the ones played since.
TEST_F(ReplyTest, ACloudCopyIsTakenOnlyWhileALoadWaitsAndOnlyOnce) {
    // The local record has n 9 and the answers carry 4 and 5, so the value found afterwards tells
    // which answer was taken.
    StorageHelper::SaveJson("Power", R"({"n":9})");
    Reply("OnLoadUserData", R"({"type":20005,"msg":{"Power":"{\"n\":4}"}})");
    EXPECT_EQ(StorageHelper::Cache().at("Power"), R"({"n":9})");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "OnLoadUserData; no request waits for this answer, ignored"));

    KoSdkMgr::LoadUserData();
    Reply("OnLoadUserData", R"({"type":20005,"msg":{"Power":"{\"n\":5}"}})");
    EXPECT_EQ(StorageHelper::Cache().at("Power"), R"({"n":5})");
    Reply("OnLoadUserData", R"({"type":20005,"msg":{"Power":"{\"n\":4}"}})");   // the same load answered twice
    EXPECT_EQ(StorageHelper::Cache().at("Power"), R"({"n":5})");
}

// Only "msg" 1 acknowledges the oldest upload; any other answer leaves its records unacknowledged.
TEST_F(ReplyTest, SaveUserDataReplyAcknowledgesTheUploadOnlyWithMsgOne) {
    // No request is opened by hand in this test: saving a record is itself what sends an upload to
    // the host.
    StorageHelper::SaveJson("Setting", R"({"IsMusicOn":true})");
    StorageHelper::SaveJson("Power", R"({"n":1})");
    ASSERT_EQ(StorageHelper::Unacknowledged(), (std::set<std::string>{"Power", "Setting"}));

    // This handler logs the raw text even when it cannot be read, then reports an error and leaves
    // both records unacknowledged.
    Reply("OnSaveUserData", "anything at all");
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: OnSaveUserData; anything at all"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "KoSdkMgr"));
    EXPECT_EQ(StorageHelper::Unacknowledged().size(), 2u);

    Reply("OnSaveUserData", R"({"type":20005,"msg":1})");
    EXPECT_TRUE(StorageHelper::Unacknowledged().empty());
}

namespace {
struct SimpleMalformed {
    std::string handler, text;
};
class SimpleMalformedTest : public ReplyTest, public ::testing::WithParamInterface<SimpleMalformed> {};
} // namespace

// Checks the side effects of all three handlers for every row, so a bad answer that reached the
// wrong branch would show as well.
TEST_P(SimpleMalformedTest, StopsWithAnErrorAndChangesNothing) {
    const SimpleMalformed& c = GetParam();
    // The matching request must be open first. Otherwise the answer would be dropped with a
    // warning before being read, and the expected error would not appear.
    if (c.handler == "OnOpenBubbleRp") KoSdkMgr::OpenBubbleRp();
    if (c.handler == "OnOpenSetting") KoSdkMgr::OpenSetting(true, true);
    if (c.handler == "OnOpenRank") KoSdkMgr::OpenRank(1);
    Reply(c.handler, c.text);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]KoSdkMgr: " + c.handler + "; ")) << log.Dump();
    EXPECT_EQ(UserInfoRequests(), 0);
    // No setter is called here, so these checks rely on both switches being on after the fixture's
    // Init.
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_TRUE(SettingManager::IsSoundOn());
    EXPECT_FALSE(Engine::Engine::Instance().QuitRequested());
    EXPECT_FALSE(log.Contains("成功"));
}

// The value -0.0 equals 0, the answer that quits the game, but it is written as a fraction and
// must be refused. The index in the test name keeps it unique, since handlers repeat across rows.
INSTANTIATE_TEST_SUITE_P(Others, SimpleMalformedTest,
                         ::testing::Values(SimpleMalformed{"OnOpenBubbleRp", "{"}, SimpleMalformed{"OnOpenBubbleRp", "{}"},
                                           SimpleMalformed{"OnOpenBubbleRp", R"({"msg":"1"})"},
                                           SimpleMalformed{"OnOpenSetting", "nope"}, SimpleMalformed{"OnOpenSetting", R"({"music":0})"},
                                           SimpleMalformed{"OnOpenSetting", R"({"msg":-0.0})"},
                                           SimpleMalformed{"OnOpenSetting", R"({"msg":"0"})"},
                                           SimpleMalformed{"OnOpenRank", "<state/>"}, SimpleMalformed{"OnOpenRank", R"({"msg":200})"},
                                           SimpleMalformed{"OnOpenRank", R"({"state":"200"})"}),
                         [](const auto& test) { return std::to_string(test.index) + "_" + test.param.handler; });

TEST_F(ReplyTest, AReplyForAnUnknownHandlerIsLoggedAndDropped) {
    Reply("OnOpenSomethingElse", R"({"msg":1})");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "has no handler OnOpenSomethingElse"));
    // A normal exchange afterwards shows that the unknown name did not stop later messages from
    // being delivered.
    KoSdkMgr::OpenRank(1);
    Reply("OnOpenRank", R"({"state":200})");
    EXPECT_TRUE(log.Contains("OnOpenRank; 成功"));
}

TEST_F(ReplyTest, TheBridgeIsTheStoragesCloud) {
    StorageHelper::SaveJson("Power", R"({"n":1})");
    // Stops the test here if nothing was sent, because back() on an empty container is undefined.
    ASSERT_FALSE(host->sent.empty());
    EXPECT_EQ(host->sent.back().type, 20005);
    // The recorded request is itself JSON text: "eval" names the handler that is to receive the
    // answer, and "data" holds the records.
    const auto eval = nlohmann::ordered_json::parse(host->sent.back().eval);
    EXPECT_EQ(eval["eval"], "KoSdkMgr.OnSaveUserData");
    EXPECT_EQ(eval["data"], StorageHelper::GetCacheDataJson());
    // "data" is a string holding JSON and so needs a second parse; the record inside it is again a
    // string, compared here without parsing.
    EXPECT_EQ(nlohmann::json::parse(eval["data"].get<std::string>())["Power"], R"({"n":1})");
}
