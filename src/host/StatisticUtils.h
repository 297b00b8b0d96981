// The analytics reporter: each event fills one shared key/value map, writes it as JSON and hands
// the event id and the text to one outlet, which only logs. Nothing reaches the host.
// Main thread only: the map is shared between reports.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Quillfen {

class StatisticUtils {
public:
    StatisticUtils() = delete;

    static constexpr std::string_view TAG = "ZZ[StatisticUtils]";

    class EventID {
    public:
        EventID() = delete;
        static constexpr std::string_view Login = "Login";
        static constexpr std::string_view NewbeeRP = "NewbeeRP";
        static constexpr std::string_view MissionBegin = "MissionBegin";
        static constexpr std::string_view MissionFinish = "MissionFinish";
        static constexpr std::string_view MissionReplace = "MissionReplace";
        static constexpr std::string_view Upgrade = "Upgrade";
        static constexpr std::string_view GameTask = "GameTask";
        static constexpr std::string_view CashLottery = "CashLottery";
        static constexpr std::string_view LuckyWheel = "LuckyWheel";
        static constexpr std::string_view VideoRequest = "VideoRequest";
        static constexpr std::string_view VideoComplete = "VideoComplete";
        static constexpr std::string_view Withdraw = "Withdraw";
    };

    // Places a rewarded video can be asked for from.
    class VideoLocation {
    public:
        VideoLocation() = delete;
        static constexpr std::string_view SignTLB = "签到-限时福利页";
        static constexpr std::string_view SignUI = "签到-签到页面页";
        static constexpr std::string_view CashTaskTLB = "现金任务-限时福利页";
        static constexpr std::string_view CashTaskUI = "现金任务-现金任务页";
        static constexpr std::string_view DPReceiveDPButton = "提现币-主页-领提现币按钮";
        static constexpr std::string_view DPDailyTLB = "提现币-限时福利页-每日";
        static constexpr std::string_view DPSpecialTLB = "提现币-限时福利页-专属";
        static constexpr std::string_view DPWithdrawInfo = "提现币-提现页-按钮";
        static constexpr std::string_view NormalMissionRPHome = "普通-通关红包-主页按钮";
        static constexpr std::string_view NormalMissionRPGame = "普通-通关红包-游戏页按钮";
        static constexpr std::string_view NormalMissionRPResultButton = "普通-通关红包-结算页按钮";
        static constexpr std::string_view NormalMissionRPResultPopup = "普通-通关红包-结算弹窗";
        static constexpr std::string_view NormalTaskUI = "普通-游戏任务页";
        static constexpr std::string_view NormalTaskSubmit = "普通-游戏任务提交页";
        static constexpr std::string_view NormalSkyRP = "普通-天降红包";
        static constexpr std::string_view NormalPower = "普通-获取体力";
        static constexpr std::string_view NormalDeposit = "普通-储蓄";
        static constexpr std::string_view NormalLuckyWheel = "普通-幸运转盘";
        static constexpr std::string_view NormalUserVipBar = "普通-用户vip等级条";
        static constexpr std::string_view NormalUpgradeSpecialBeauty = "普通-豪华升级-美女";
        static constexpr std::string_view NormalUpgradeSpecialHouse = "普通-豪华升级-房屋";
        static constexpr std::string_view NormalUpgradeSpecialStratum = "普通-豪华升级-官职";
        static constexpr std::string_view NormalBeautyBox = "普通-美女宝箱";
    };

    static void ReportLogin(int num);
    static void ReportNewbeeRP();
    static void ReportMissionBegin(int mission);
    static void ReportMissionFinish(int mission, int seconds);
    static void ReportMissionReplace(int mission);
    static void ReportUpgrade(std::string_view upgradeTypeName);
    static void ReportGameTask(int taskType, int taskId);
    static void ReportCashLottery();
    static void ReportLuckyWheel(bool isVideo);
    static void ReportVideoRequest(std::string_view location);
    static void ReportVideoComplete(std::string_view location);
    static void ReportWithdraw(int cashOutType);

    // The outlet: writes "ReportUmengEvent; eventId=<id>; data=<data>" to the log, nothing more.
    static void ReportUmengEvent(std::string_view eventId, std::string_view data);
    // Labels come out as their own characters, not \u escapes.
    static std::string ToJson(const nlohmann::ordered_json& dictionary);

    static void ResetForTest();

private:
    static nlohmann::ordered_json& Dict();   // cleared by each report before it fills it
    static void Report(std::string_view eventId);

    static nlohmann::ordered_json s_dict;
};

} // namespace Quillfen
