// The table of host requests: every row sent by the bridge, answered by the local host to the byte,
// matched to its waiting request and paid.
#include "host/HostRequest.h"
#include "engine/Engine.h"
#include "host/KoSdkMgr.h"
#include "host/LocalHost.h"
#include "storage/SettingManager.h"
#include "storage/StorageHelper.h"
#include "support/QuillfenTest.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Quillfen;
namespace fs = std::filesystem;

namespace {

// How the test sends a request, and the local host's answers to it, to the byte.
struct RoundTrip {
    // Must equal the method of a row in HostRequests::kAll, since RoundTripOf pairs the two by
    // this text.
    std::string method;
    // Receives the callback that counts payments. Requests that take no callback ignore it.
    std::function<void(KoSdkMgr::Action)> send;
    std::vector<std::string> answers;   // none: nothing comes back
    // False does not mean unpaid: OpenFreeRp and OpenBubbleRp earn 50 coins but have no callback
    // to run.
    bool paysItsCallback = false;
    int coins = 0;                      // what the local host pays for it
};

// The answers below spell out the amounts as 50 and 100, so a change to either constant means
// changing those texts as well.
constexpr int kVideo = LocalHost::VideoCoins;
constexpr int kRedPacket = LocalHost::RedPacketCoins;

// The answers are compared as raw text, so key order and spacing matter. OpenSetting is the one
// entry with two answers, one for each message the host sends back.
const RoundTrip kRoundTrips[] = {
    {"OpenWithdraw", [](auto) { KoSdkMgr::OpenWithdraw(); }, {}},
    {"OpenMissionRp", [](auto done) { KoSdkMgr::OpenMissionRp(done); }, {R"({"type":10004,"msg":1,"coinAmount":50})"}, true, kRedPacket},
    {"OpenLevelupRp", [](auto done) { KoSdkMgr::OpenLevelupRp(done); }, {R"({"type":10005,"msg":1,"coinAmount":50})"}, true, kRedPacket},
    {"OpenEraseRp", [](auto done) { KoSdkMgr::OpenEraseRp(done); }, {R"({"type":10006,"msg":1,"coinAmount":50})"}, true, kRedPacket},
    {"OpenTask", [](auto) { KoSdkMgr::OpenTask(); }, {}},
    {"OpenWheel", [](auto) { KoSdkMgr::OpenWheel(); }, {}},
    {"OpenSign", [](auto) { KoSdkMgr::OpenSign(); }, {}},
    {"OpenFreeRp", [](auto) { KoSdkMgr::OpenFreeRp(); }, {R"({"type":10011,"msg":1,"coinAmount":50})"}, false,
     kRedPacket},
    {"OpenTLB", [](auto) { KoSdkMgr::OpenTLB(); }, {}},
    {"OpenFloatBox", [](auto done) { KoSdkMgr::OpenFloatBox(done); }, {R"({"type":10013,"msg":1,"coinAmount":50})"}, true, kRedPacket},
    {"OpenEgg", [](auto) { KoSdkMgr::OpenEgg(); }, {}},
    {"OpenCashTask", [](auto) { KoSdkMgr::OpenCashTask(); }, {}},
    {"OpenDeposit", [](auto) { KoSdkMgr::OpenDeposit(); }, {}},
    {"OpenSetting", [](auto) { KoSdkMgr::OpenSetting(true, false); }, {R"({"msg":1})", R"({"msg":-2})"}},
    {"OpenDp", [](auto) { KoSdkMgr::OpenDp(); }, {}},
    {"OpenBubbleRp", [](auto) { KoSdkMgr::OpenBubbleRp(); }, {R"({"msg":1,"coinAmount":50})"}, false, kRedPacket},
    {"OpenRank", [](auto) { KoSdkMgr::OpenRank(1); }, {R"({"state":200})"}},
    {"OpenVideoAd", [](auto done) { KoSdkMgr::OpenVideoAd(done); }, {R"({"msg":1,"type":20001,"coinAmount":100})"}, true, kVideo},
    {"RequestUserInfo", [](auto) { KoSdkMgr::RequestUserInfo(); },
     {R"({"type":20002,"msg":{"coin":0,"user_id":"user1","pages":[10004,10005,10006,10011,10013,10017,10019,10023,)"
      R"(20001,20002,20005]}})"}},
    {"OpenNewbeeDp", [](auto) { KoSdkMgr::OpenNewbeeDp(); }, {}},
    {"SaveUserData", [](auto) { StorageHelper::SaveJson("Power", R"({"n":1})"); }, {R"({"type":20005,"msg":1})"}},
    {"LoadUserData", [](auto) { KoSdkMgr::LoadUserData(); }, {R"({"type":20005,"msg":null})"}},
    {"ReportTaskAward", [](auto) { KoSdkMgr::ReportTaskAward(2003); }, {}},
};

// Returns null for a row without an entry, which the round-trip test turns into a failure naming
// the method to add.
const RoundTrip* RoundTripOf(const HostRequest& row) {
    for (const RoundTrip& c : kRoundTrips)
        if (c.method == row.method) return &c;
    return nullptr;
}

class HostRequestRoundTripTest : public Test::QuillfenTest, public ::testing::WithParamInterface<HostRequest> {
protected:
    // The random suffix keeps test processes running at the same time out of each other's folder.
    // It must stay declared above the host, because members are initialised in order of
    // declaration and the host is created from it.
    fs::path folder = fs::temp_directory_path() / ("quillfen-roundtrip-" + std::to_string(std::random_device{}()));
    std::shared_ptr<LocalHost> host = LocalHost::Create(folder);

    HostRequestRoundTripTest() {
        SettingManager::Init();
        KoSdkMgr::Install();
        KoSdkMgr::AttachHost(host);
    }
    ~HostRequestRoundTripTest() override {
        // With the error code, a failed removal does not throw, which inside a destructor would
        // end the whole test run.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

} // namespace

namespace Quillfen {
// GoogleTest finds this by the argument's namespace, so it has to stand in the same one as
// HostRequest. It makes failures show the method's name.
void PrintTo(const HostRequest& row, std::ostream* os) { *os << row.method; }
} // namespace Quillfen

// Request, the local host's answer, the request it is matched to, and its callback: for every row.
TEST_P(HostRequestRoundTripTest, TheLocalHostAnswersAtItsHandlerAndTheWaitingRequestTakesIt) {
    const HostRequest& row = GetParam();
    const RoundTrip* c = RoundTripOf(row);
    // An ASSERT leaves the test here, before the null pointer is used below.
    ASSERT_NE(c, nullptr) << "add a round trip for " << row.method << " to kRoundTrips";
    int paid = 0;
    c->send([&] { ++paid; });
    // Checked before any time passes, while the request is sent but not yet answered.
    EXPECT_EQ(KoSdkMgr::IsWaiting(row.type), row.wait != HostWait::None);
    // Half a second beyond the reward delay, so that even the delayed answers have arrived before
    // the checks.
    AdvanceSeconds(LocalHost::RewardDelaySeconds + 0.5);
    EXPECT_EQ(host->PendingReplies(), 0u);
    EXPECT_EQ(host->Coins(), c->coins);
    // The row and the table above must agree in both directions on whether an answer comes back.
    EXPECT_EQ(c->answers.empty(), row.reply == HostReply::None);
    if (row.reply == HostReply::None) {
        EXPECT_FALSE(log.Contains("[ZZ]KoSdkMgr: On")) << log.Dump();
        return;
    }
    // Exactly one log line per answer: zero means it went to another handler or differs in some
    // byte, two means it was delivered twice.
    for (const std::string& answer : c->answers)
        EXPECT_EQ(log.Count("[ZZ]KoSdkMgr: " + std::string(row.handler) + "; " + answer), 1u) << answer << "\n" << log.Dump();
    if (row.IsReward() || row.reply == HostReply::State) {
        EXPECT_TRUE(log.Contains("[ZZ]KoSdkMgr: " + std::string(row.handler) + "; " + std::string(row.successText)));
    }
    EXPECT_FALSE(log.Contains("no request waits for this answer")) << log.Dump();
    EXPECT_FALSE(log.Contains("the request ends without its reward")) << log.Dump();
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "KoSdkMgr")) << log.Dump();
    // An answer normally ends the wait. A row marked WhileOpen keeps its single request, so later
    // answers from the open page still find it.
    EXPECT_EQ(KoSdkMgr::WaitingCount(row.type), row.wait == HostWait::WhileOpen ? 1u : 0u) << "the page stays open";
    EXPECT_EQ(paid, c->paysItsCallback ? 1 : 0);
    if (row.reply == HostReply::SaveAnswer) {
        EXPECT_TRUE(StorageHelper::Unacknowledged().empty()) << "the upload was acknowledged";
    }
    if (row.IsReward()) {
        // The host starts from zero coins, so the balance after one reward equals that reward, for
        // example 100 after OpenVideoAd.
        EXPECT_EQ(KoSdkMgr::RpNum(), c->coins) << "a paid reward asks for the new balance";
    }
}

// Each row of the table becomes a test case, so a new row is tested without a change here but
// fails until kRoundTrips has an entry for it.
INSTANTIATE_TEST_SUITE_P(Rows, HostRequestRoundTripTest, ::testing::ValuesIn(HostRequests::kAll),
                         [](const auto& test) { return std::string(test.param.method); });

// The reverse of the check in the round-trip test: it catches an entry whose row was renamed or
// removed, and a method name used by two rows.
TEST(HostRequestTable, EveryRoundTripNamesARow) {
    for (const RoundTrip& c : kRoundTrips)
        EXPECT_EQ(std::ranges::count(HostRequests::kAll, c.method, &HostRequest::method), 1) << c.method;
}

// A host tells saving from loading by the eval target; a code of no row is a page that opens and closes.
TEST(HostRequestTable, AHostFindsTheRowByTypeCodeAndEvalTarget) {
    // Saving and loading share this one type code. Comparing addresses proves that the very row of
    // the table is returned, not an equal copy.
    const int userData = Code(HostRequestType::UserData);
    EXPECT_EQ(HostRequests::Received(userData, "KoSdkMgr.OnSaveUserData"), &HostRequests::Named("SaveUserData"));
    EXPECT_EQ(HostRequests::Received(userData, "KoSdkMgr.OnLoadUserData"), &HostRequests::Named("LoadUserData"));
    // Only the exact save target selects the save row. A target that merely resembles it, or an
    // empty one, falls to loading.
    EXPECT_EQ(HostRequests::Received(userData, "KoSdkMgr.XOnSaveUserData"), &HostRequests::Named("LoadUserData"));
    EXPECT_EQ(HostRequests::Received(userData, ""), &HostRequests::Named("LoadUserData"));
    EXPECT_EQ(HostRequests::Received(Code(HostRequestType::VideoAd), ""), &HostRequests::Named("OpenVideoAd"));
    // The code has to match first: a known handler name does not rescue an unknown code, and the
    // result is null.
    EXPECT_EQ(HostRequests::Received(12345, "KoSdkMgr.OnOpenVideoAd"), nullptr);
}
