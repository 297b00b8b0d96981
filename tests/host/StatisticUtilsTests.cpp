/*
 * Checks that each statistics report comes out as exactly one info line holding an event id and
 * its data as compact JSON. Every table row calls one report and states the id and data expected
 * of it, and a single parameterised test compares the whole line. A last test pins some of the id
 * and location constants to their text.
 */
#include "host/StatisticUtils.h"
#include "support/QuillfenTest.h"

#include <functional>
#include <string>

using namespace Quillfen;

namespace {

struct ReportCase {
    std::string name;
    std::function<void()> report;
    // The data as it stands in the log, character for character, so key order and spacing matter.
    std::string eventId, data;
};

class StatisticUtilsTest : public Test::QuillfenTest, public ::testing::WithParamInterface<ReportCase> {};

// Covers each code that has a label of its own, plus one without. Task types 1 and 2 have labels
// and 0 falls back to 其他; withdraw codes 1 to 6 have labels and 9 falls back to 未知. A report
// without values still writes an empty object, never an empty text.
const ReportCase kReports[] = {
    {"Login", [] { StatisticUtils::ReportLogin(3); }, "Login", R"({"num":3})"},
    {"NewbeeRP", [] { StatisticUtils::ReportNewbeeRP(); }, "NewbeeRP", "{}"},
    {"MissionBegin", [] { StatisticUtils::ReportMissionBegin(7); }, "MissionBegin", R"({"mission":7})"},
    {"MissionFinish", [] { StatisticUtils::ReportMissionFinish(12, 95); }, "MissionFinish", R"({"mission":12,"seconds":95})"},
    {"MissionReplace", [] { StatisticUtils::ReportMissionReplace(4); }, "MissionReplace", R"({"mission":4})"},
    {"Upgrade", [] { StatisticUtils::ReportUpgrade("买房"); }, "Upgrade", R"({"upgradeType":"买房"})"},
    {"GameTaskDaily", [] { StatisticUtils::ReportGameTask(1, 5); }, "GameTask", R"({"taskType":"每日任务","taskId":5})"},
    {"GameTaskAchievement", [] { StatisticUtils::ReportGameTask(2, 6); }, "GameTask", R"({"taskType":"成就任务","taskId":6})"},
    {"GameTaskOther", [] { StatisticUtils::ReportGameTask(0, 7); }, "GameTask", R"({"taskType":"其他","taskId":7})"},
    {"CashLottery", [] { StatisticUtils::ReportCashLottery(); }, "CashLottery", "{}"},
    {"LuckyWheelVideo", [] { StatisticUtils::ReportLuckyWheel(true); }, "LuckyWheel", R"({"videoType":"视频"})"},
    {"LuckyWheelPlain", [] { StatisticUtils::ReportLuckyWheel(false); }, "LuckyWheel", R"({"videoType":"普通"})"},
    {"VideoRequest", [] { StatisticUtils::ReportVideoRequest(StatisticUtils::VideoLocation::NormalPower); }, "VideoRequest",
     R"({"location":"普通-获取体力"})"},
    {"VideoComplete", [] { StatisticUtils::ReportVideoComplete(StatisticUtils::VideoLocation::NormalBeautyBox); },
     "VideoComplete", R"({"location":"普通-美女宝箱"})"},
    {"WithdrawSpecial", [] { StatisticUtils::ReportWithdraw(1); }, "Withdraw", R"({"cashOutType":"专属提现"})"},
    {"WithdrawNormal", [] { StatisticUtils::ReportWithdraw(2); }, "Withdraw", R"({"cashOutType":"普通提现"})"},
    {"WithdrawWheel", [] { StatisticUtils::ReportWithdraw(3); }, "Withdraw", R"({"cashOutType":"幸运转盘"})"},
    {"WithdrawLottery", [] { StatisticUtils::ReportWithdraw(4); }, "Withdraw", R"({"cashOutType":"现金抽奖"})"},
    {"WithdrawSign", [] { StatisticUtils::ReportWithdraw(5); }, "Withdraw", R"({"cashOutType":"签到"})"},
    {"WithdrawTask", [] { StatisticUtils::ReportWithdraw(6); }, "Withdraw", R"({"cashOutType":"任务"})"},
    {"WithdrawUnknown", [] { StatisticUtils::ReportWithdraw(9); }, "Withdraw", R"({"cashOutType":"未知"})"},
    // A quote in a caller's text keeps its escape: the data stays one JSON object.
    {"VideoRequestWithQuote", [] { StatisticUtils::ReportVideoRequest("a\"b"); }, "VideoRequest", R"({"location":"a\"b"})"},
};

} // namespace

TEST_P(StatisticUtilsTest, LogsTheEventIdWithItsDataAsPlainCharacters) {
    const ReportCase& c = GetParam();
    StatisticUtils::ReportMissionFinish(1, 2);   // an earlier report never leaks into the next
    // Removes the line of the report made just before, so that the count of one below covers only
    // the report under test.
    log.Clear();
    c.report();
    ASSERT_EQ(log.Lines().size(), 1u) << log.Dump();
    EXPECT_EQ(log.Lines()[0].severity, Engine::LogSeverity::Info);
    EXPECT_EQ(log.Lines()[0].text, "[ZZ]ZZ[StatisticUtils]: ReportUmengEvent; eventId=" + c.eventId + "; data=" + c.data);
    // Checks the table row itself: parsing and writing it back must give the same text, which
    // shows it is valid, compact JSON with its Chinese characters unescaped. The ordered type
    // matters, since a sorting one would reorder mission and seconds style pairs by name.
    EXPECT_EQ(c.data, nlohmann::ordered_json::parse(c.data).dump(-1, ' ', false));
}

INSTANTIATE_TEST_SUITE_P(Events, StatisticUtilsTest, ::testing::ValuesIn(kReports),
                         [](const auto& test) { return test.param.name; });

// Reports are told apart by these texts once logged, so changing a constant would split one event
// or location into two.
TEST(StatisticUtilsNames, EventIdsAreTheirOwnNamesAndLocationsKeepTheirLabels) {
    EXPECT_EQ(StatisticUtils::EventID::MissionFinish, "MissionFinish");
    EXPECT_EQ(StatisticUtils::EventID::Withdraw, "Withdraw");
    EXPECT_EQ(StatisticUtils::VideoLocation::SignTLB, "签到-限时福利页");
    EXPECT_EQ(StatisticUtils::VideoLocation::NormalUserVipBar, "普通-用户vip等级条");
}
