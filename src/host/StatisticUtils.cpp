/*
 * Turns game events into log lines: a report method empties the shared map through Dict(), puts
 * its values in and calls Report(), which writes the map as JSON and passes it with the event id
 * to ReportUmengEvent(). Because the map outlives the call, Dict() has to come before Report(), or
 * the keys of the previous event would go out again.
 */
#include "host/StatisticUtils.h"

#include "engine/ResetRegistry.h"
#include "foundation/ZLog.h"

namespace Quillfen {

nlohmann::ordered_json StatisticUtils::s_dict = nlohmann::ordered_json::object();

void StatisticUtils::ResetForTest() { s_dict = nlohmann::ordered_json::object(); }

// Hands out the map emptied, so call it once per report: a second call would wipe the values
// already put in. The first call also registers ResetForTest, through the static entry.
nlohmann::ordered_json& StatisticUtils::Dict() {
    static const Engine::ResetRegistry::Entry reset(&StatisticUtils::ResetForTest);
    s_dict = nlohmann::ordered_json::object();
    return s_dict;
}

// Writing without ASCII escapes gives the characters themselves; quotes, backslashes and control
// characters keep their escapes so that the data stays one valid JSON object.
std::string StatisticUtils::ToJson(const nlohmann::ordered_json& dictionary) {
    // Indent -1 keeps the JSON on one line, and bytes that are not valid UTF-8 become U+FFFD
    // instead of making dump throw.
    return dictionary.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void StatisticUtils::ReportUmengEvent(std::string_view eventId, std::string_view data) {
    std::string line("ReportUmengEvent; eventId=");
    line.append(eventId).append("; data=").append(data);
    ZLog::D(TAG, line);
}

void StatisticUtils::Report(std::string_view eventId) { ReportUmengEvent(eventId, ToJson(s_dict)); }

void StatisticUtils::ReportLogin(int num) {
    Dict()["num"] = num;
    Report(EventID::Login);
}

void StatisticUtils::ReportNewbeeRP() {
    // No values to add, but the map still has to be emptied; the data is then {}.
    Dict();
    Report(EventID::NewbeeRP);
}

void StatisticUtils::ReportMissionBegin(int mission) {
    Dict()["mission"] = mission;
    Report(EventID::MissionBegin);
}

void StatisticUtils::ReportMissionFinish(int mission, int seconds) {
    // One reference serves both values. The map keeps insertion order, so (3, 42) gives
    // {"mission":3,"seconds":42}.
    auto& dict = Dict();
    dict["mission"] = mission;
    dict["seconds"] = seconds;
    Report(EventID::MissionFinish);
}

void StatisticUtils::ReportMissionReplace(int mission) {
    Dict()["mission"] = mission;
    Report(EventID::MissionReplace);
}

void StatisticUtils::ReportUpgrade(std::string_view upgradeTypeName) {
    Dict()["upgradeType"] = std::string(upgradeTypeName);
    Report(EventID::Upgrade);
}

void StatisticUtils::ReportGameTask(int taskType, int taskId) {
    auto& dict = Dict();
    // Types other than 1 and 2 share the last label.
    dict["taskType"] = taskType == 1 ? "每日任务" : taskType == 2 ? "成就任务" : "其他";
    dict["taskId"] = taskId;
    Report(EventID::GameTask);
}

void StatisticUtils::ReportCashLottery() {
    Dict();
    Report(EventID::CashLottery);
}

void StatisticUtils::ReportLuckyWheel(bool isVideo) {
    Dict()["videoType"] = isVideo ? "视频" : "普通";
    Report(EventID::LuckyWheel);
}

void StatisticUtils::ReportVideoRequest(std::string_view location) {
    Dict()["location"] = std::string(location);
    Report(EventID::VideoRequest);
}

void StatisticUtils::ReportVideoComplete(std::string_view location) {
    Dict()["location"] = std::string(location);
    Report(EventID::VideoComplete);
}

void StatisticUtils::ReportWithdraw(int cashOutType) {
    // Stays for a code the switch does not list, such as 0 or 7.
    const char* label = "未知";
    switch (cashOutType) {
    case 1: label = "专属提现"; break;
    case 2: label = "普通提现"; break;
    case 3: label = "幸运转盘"; break;
    case 4: label = "现金抽奖"; break;
    case 5: label = "签到"; break;
    case 6: label = "任务"; break;
    default: break;
    }
    Dict()["cashOutType"] = label;
    Report(EventID::Withdraw);
}

} // namespace Quillfen
