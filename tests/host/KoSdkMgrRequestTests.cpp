/*
 * Pins what KoSdkMgr sends to its host and what it does with the answers. One table of requests
 * runs twice, with a recording host and with none, checking type code, eval text, log line and
 * waiting state. The flow tests then push replies through the engine's message route and watch the
 * boot flags, the answer time-out and the video reward. A test that wants a host attaches it
 * before the request, because user info, user data and videos complete by themselves without one.
 */
#include "host/KoSdkMgr.h"
#include "engine/Engine.h"
#include "host/RecordingHost.h"
#include "storage/SettingManager.h"
#include "support/QuillfenTest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace Quillfen;
using Quillfen::Test::RecordingHost;

namespace {

// Whether the request waits for an answer, and from when: recorded before or after its send.
enum class Waits { No, BeforeSending, AfterSending };

struct RequestCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores; the two OpenSetting cases therefore carry different names.
    std::string name;
    std::function<void()> call;
    int type;
    // Compared byte for byte, so key order, spacing and escapes all count. Empty means the request
    // goes out without any text.
    std::string eval;
    Waits waits;
};

void Noop() {}

class KoSdkMgrRequestTest : public Test::QuillfenTest, public ::testing::WithParamInterface<RequestCase> {
protected:
    // Made for each test but not attached; the test decides whether the bridge has a host.
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

const RequestCase kRequests[] = {
    {"OpenWithdraw", [] { KoSdkMgr::OpenWithdraw(); }, 10003, "", Waits::No},
    {"OpenMissionRp", [] { KoSdkMgr::OpenMissionRp(Noop); }, 10004, R"({"eval":"KoSdkMgr.OnOpenMissionRp"})", Waits::BeforeSending},
    {"OpenLevelupRp", [] { KoSdkMgr::OpenLevelupRp(Noop); }, 10005, R"({"eval":"KoSdkMgr.OnOpenLevelupRp"})", Waits::BeforeSending},
    {"OpenEraseRp", [] { KoSdkMgr::OpenEraseRp(Noop); }, 10006, R"({"eval":"KoSdkMgr.OnOpenEraseRp"})", Waits::BeforeSending},
    {"OpenTask", [] { KoSdkMgr::OpenTask(); }, 10007, R"({"type":"1"})", Waits::No},
    {"OpenWheel", [] { KoSdkMgr::OpenWheel(); }, 10008, "", Waits::No},
    {"OpenSign", [] { KoSdkMgr::OpenSign(); }, 10009, "", Waits::No},
    {"OpenFreeRp", [] { KoSdkMgr::OpenFreeRp(); }, 10011, R"({"eval":"KoSdkMgr.OnOpenFreeRp"})", Waits::BeforeSending},
    {"OpenTLB", [] { KoSdkMgr::OpenTLB(); }, 10012, "", Waits::No},
    {"OpenFloatBox", [] { KoSdkMgr::OpenFloatBox(Noop); }, 10013, R"({"eval":"KoSdkMgr.OnOpenFloatBox"})", Waits::AfterSending},
    {"OpenEgg", [] { KoSdkMgr::OpenEgg(); }, 10014, "", Waits::No},
    {"OpenCashTask", [] { KoSdkMgr::OpenCashTask(); }, 10015, "", Waits::No},
    {"OpenDeposit", [] { KoSdkMgr::OpenDeposit(); }, 10016, "", Waits::No},
    {"OpenSettingMusicOnSoundOff", [] { KoSdkMgr::OpenSetting(true, false); }, 10017,
     R"({"eval":"KoSdkMgr.OnOpenSetting","music":1,"voice":0})", Waits::BeforeSending},
    {"OpenSettingMusicOffSoundOn", [] { KoSdkMgr::OpenSetting(false, true); }, 10017,
     R"({"eval":"KoSdkMgr.OnOpenSetting","music":0,"voice":1})", Waits::BeforeSending},
    {"OpenDp", [] { KoSdkMgr::OpenDp(); }, 10018, "", Waits::No},
    {"OpenBubbleRp", [] { KoSdkMgr::OpenBubbleRp(); }, 10019, R"({"eval":"KoSdkMgr.OnOpenBubbleRp"})", Waits::BeforeSending},
    {"OpenRank", [] { KoSdkMgr::OpenRank(3); }, 10023, R"({"eval":"KoSdkMgr.OnOpenRank","type":"3"})", Waits::BeforeSending},
    {"OpenRankNegative", [] { KoSdkMgr::OpenRank(-12); }, 10023, R"({"eval":"KoSdkMgr.OnOpenRank","type":"-12"})", Waits::BeforeSending},
    {"OpenVideoAd", [] { KoSdkMgr::OpenVideoAd(Noop); }, 20001, R"({"eval":"KoSdkMgr.OnOpenVideoAd"})", Waits::BeforeSending},
    {"RequestUserInfo", [] { KoSdkMgr::RequestUserInfo(); }, 20002, R"({"eval":"KoSdkMgr.OnRequestUserInfo"})", Waits::BeforeSending},
    {"OpenNewbeeDp", [] { KoSdkMgr::OpenNewbeeDp(); }, 20003, "", Waits::No},
    {"LoadUserData", [] { KoSdkMgr::LoadUserData(); }, 20005, R"({"eval":"KoSdkMgr.OnLoadUserData","data":""})", Waits::BeforeSending},
    {"SaveUserData", [] { KoSdkMgr::SaveUserData(R"({"Power":"{\"n\":1}"})"); }, 20005,
     R"({"eval":"KoSdkMgr.OnSaveUserData","data":"{\"Power\":\"{\\\"n\\\":1}\"}"})", Waits::No},
    {"SaveUserDataEscapesNonAscii", [] { KoSdkMgr::SaveUserData("用户\t/\x7f😀"); }, 20005,
     R"({"eval":"KoSdkMgr.OnSaveUserData","data":"\u7528\u6237\t/\u007f\ud83d\ude00"})", Waits::No},
    {"ReportTaskAward", [] { KoSdkMgr::ReportTaskAward(2003); }, 30001, R"({"type":"2003"})", Waits::No},
};

} // namespace

// The recording host samples IsWaiting inside Send, which is how the test tells a wait recorded
// before the send from one recorded after it. With the wait recorded first, even a host that
// answered from inside Send would find it.
TEST_P(KoSdkMgrRequestTest, SendsItsTypeCodeAndExactEvalText) {
    const RequestCase& c = GetParam();
    KoSdkMgr::AttachHost(host);
    c.call();
    // Stops here on a wrong count, since the lines below index the first element.
    ASSERT_EQ(host->sent.size(), 1u) << log.Dump();
    EXPECT_EQ(host->sent[0].type, c.type);
    EXPECT_EQ(host->sent[0].eval, c.eval);
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: CallJavaStaticMethod; type=" + std::to_string(c.type) + "; eval=" + c.eval));
    const auto type = static_cast<HostRequestType>(c.type);
    switch (c.waits) {
    case Waits::No: EXPECT_FALSE(KoSdkMgr::IsWaiting(type)); break;
    case Waits::BeforeSending: EXPECT_TRUE(host->sent[0].waiting); break;
    case Waits::AfterSending: EXPECT_FALSE(host->sent[0].waiting); break;
    }
    // Together with the sample taken during the send, this shows that an AfterSending request did
    // record its wait once Send had returned, and that neither order records it twice.
    if (c.waits != Waits::No) {
        EXPECT_EQ(KoSdkMgr::WaitingCount(type), 1u);
    }
}

// The attached host is static state of the bridge, so this holds only if no host of an earlier
// test is left.
TEST_P(KoSdkMgrRequestTest, WithoutAHostIsOnlyLogged) {
    const RequestCase& c = GetParam();
    c.call();
    EXPECT_EQ(KoSdkMgr::JavaObject(), nullptr);
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: CallJavaStaticMethod; type=" + std::to_string(c.type) + "; eval=" + c.eval));
    EXPECT_TRUE(host->sent.empty());
}

INSTANTIATE_TEST_SUITE_P(Requests, KoSdkMgrRequestTest, ::testing::ValuesIn(kRequests),
                         [](const auto& test) { return test.param.name; });

class KoSdkMgrFlowTest : public Test::QuillfenTest {
protected:
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    KoSdkMgr* listener = KoSdkMgr::Install();
    // Runs one frame after the message, so callers can check the handler's effect as soon as this
    // returns.
    void Reply(const std::string& handler, const std::string& json) {
        Engine::Engine::Instance().SendMessage("KoSdkMgr", handler, json);
        Frames(1);
    }
};

TEST_F(KoSdkMgrFlowTest, VibrateFollowsTheSwitchAndNeverReachesTheHost) {
    SettingManager::Init();
    KoSdkMgr::AttachHost(host);
    KoSdkMgr::Vibrate();
    EXPECT_EQ(log.Count("[ZZ]KoSdkMgr: Vibrate"), 1u);
    EXPECT_TRUE(host->sent.empty());
    SettingManager::SetIsVibrateOn(false);
    // Changing the switch may itself send a save to the attached host; clearing the record leaves
    // only what the second Vibrate would add.
    host->sent.clear();
    KoSdkMgr::Vibrate();
    EXPECT_EQ(log.Count("[ZZ]KoSdkMgr: Vibrate"), 1u);
    EXPECT_TRUE(host->sent.empty());
}

// No frame runs between the requests and the checks: both flags must be set inside the calls, or a
// boot without a host would have to wait.
TEST_F(KoSdkMgrFlowTest, WithoutAHostTheBootFlagsAreSetWhenTheSendReturns) {
    KoSdkMgr::RequestUserInfo();
    KoSdkMgr::LoadUserData();
    EXPECT_TRUE(KoSdkMgr::IsUserInfoRequestComplete());
    EXPECT_TRUE(KoSdkMgr::IsLoadUserDataComplete());
    EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: LoadUserData"));
}

TEST_F(KoSdkMgrFlowTest, WithAHostTheBootFlagsWaitForTheReplies) {
    KoSdkMgr::AttachHost(host);
    KoSdkMgr::RequestUserInfo();
    KoSdkMgr::LoadUserData();
    // Frames alone must not set the flags while the host is silent and the time-out is still
    // ahead.
    Frames(3);
    EXPECT_FALSE(KoSdkMgr::IsUserInfoRequestComplete());
    EXPECT_FALSE(KoSdkMgr::IsLoadUserDataComplete());
    Reply("OnRequestUserInfo", R"({"msg":{"coin":12,"user_id":"u-42"}})");
    EXPECT_TRUE(KoSdkMgr::IsUserInfoRequestComplete());
    EXPECT_FALSE(KoSdkMgr::IsLoadUserDataComplete());
    // An answer without data is still an answer: a player with nothing stored must get through the
    // boot.
    Reply("OnLoadUserData", R"({"type":20005,"msg":null})");
    EXPECT_TRUE(KoSdkMgr::IsLoadUserDataComplete());
    // Goes past the limit after both replies, so a time-out that outlived its answer would show up
    // as a warning.
    AdvanceSeconds(KoSdkMgr::HostAnswerTimeoutSeconds + 1);
    EXPECT_FALSE(log.Contains("did not answer"));
}

TEST_F(KoSdkMgrFlowTest, WithASilentHostTheBootGoesOnAfterTheTimeOutAndSaysSo) {
    KoSdkMgr::AttachHost(host);
    KoSdkMgr::RequestUserInfo();
    KoSdkMgr::LoadUserData();
    // Checks half a second before the limit, then half a second past it, so a limit that fires
    // early fails as well as one that never fires.
    AdvanceSeconds(KoSdkMgr::HostAnswerTimeoutSeconds - 0.5);
    EXPECT_FALSE(KoSdkMgr::IsUserInfoRequestComplete());
    EXPECT_FALSE(KoSdkMgr::IsLoadUserDataComplete());
    AdvanceSeconds(1);
    EXPECT_TRUE(KoSdkMgr::IsUserInfoRequestComplete());
    EXPECT_TRUE(KoSdkMgr::IsLoadUserDataComplete());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "RequestUserInfo; the host did not answer in time"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "LoadUserData; the host did not answer in time"));
}

TEST_F(KoSdkMgrFlowTest, TheTimeOutCountsRealTimeNotGameTime) {
    KoSdkMgr::AttachHost(host);
    KoSdkMgr::RequestUserInfo();
    Engine::Engine::Instance().SetTimeScale(0);
    // Sixty frames make one second, and the five extra carry the run past the limit. With the time
    // scale at zero, a wait counted in game time would never end.
    Frames(static_cast<int>(KoSdkMgr::HostAnswerTimeoutSeconds * 60) + 5);
    EXPECT_TRUE(KoSdkMgr::IsUserInfoRequestComplete());
}

// One video, one reward: the video granted at once waits for nothing, so a late reply pays no second time.
TEST_F(KoSdkMgrFlowTest, WithoutAHostAVideoGrantsAtOnceAndALateSuccessReplyPaysNothingMore) {
    int granted = 0;
    KoSdkMgr::OpenVideoAd([&] { ++granted; });
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(KoSdkMgr::IsWaiting(HostRequestType::VideoAd));
    Reply("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "OnOpenVideoAd; no request waits for this answer, ignored"));
}

TEST_F(KoSdkMgrFlowTest, WithoutAHostTheScreensHookShowsTheAdvertBeforeTheReward) {
    int granted = 0;
    KoSdkMgr::Action watched;
    // The hook receives the reward as an action and the test keeps it, so the gap between showing
    // the advert and paying can be checked.
    KoSdkMgr::SetVideoAdHook([&](KoSdkMgr::Action onWatched) { watched = std::move(onWatched); });
    KoSdkMgr::OpenVideoAd([&] { ++granted; });
    EXPECT_EQ(granted, 0);
    ASSERT_TRUE(watched);
    watched();
    EXPECT_EQ(granted, 1);
}

TEST_F(KoSdkMgrFlowTest, WithAHostAVideoGrantsOnlyOnTheSuccessReplyAndOnce) {
    KoSdkMgr::AttachHost(host);
    int granted = 0;
    KoSdkMgr::SetVideoAdHook([&](KoSdkMgr::Action) { ADD_FAILURE() << "the mock advert is for runs without a host"; });
    KoSdkMgr::OpenVideoAd([&] { ++granted; });
    EXPECT_EQ(granted, 0);
    // A msg of -1 is a failure and 1 a success. The failure must drop the first reward as well: if
    // it were still held, the success reply to the second video could pay both and granted would
    // be 2.
    Reply("OnOpenVideoAd", R"({"msg":-1,"type":20001})");
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains("OnOpenVideoAd; 广告获取失败"));

    KoSdkMgr::OpenVideoAd([&] { ++granted; });
    Reply("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains("OnOpenVideoAd; 广告关闭"));
}
