// Every request the game sends to a host, one row each: the bridge (KoSdkMgr) binds its reply
// handlers, sends, waits and reads answers by these rows, and the local host answers by them. A
// new request is a new row here; the table's rules are checked when it compiles.
#pragma once

#include "host/HostRequestType.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

namespace Quillfen {

// Why a waiting request ended without its reward.
enum class HostFailure {
    Closed,       // the host's page was closed without paying (a red packet's "msg" 2)
    Refused,      // the host reported a failure, or an outcome that pays nothing
    Unreadable,   // the answer did not parse or had the wrong shape
    NoAnswer,     // nothing came within the bridge's wait
};

// What an answer holds and in which order: the bridge reads it so and the local host writes it so.
// A reward's answer that pays may add "coinAmount", the coins it paid, after those members.
enum class HostReply {
    None,         // nothing comes back: a page of the host opens and closes
    TypeMsg,      // a reward: {"type": the request's code, "msg": a RewardOutcome}
    MsgType,      // a reward: {"msg": a RewardOutcome, "type": the request's code}
    Msg,          // a reward: {"msg": a RewardOutcome}
    Switches,     // {"msg": a SettingReport}, one answer a switch while the page is open
    State,        // {"state": a RankState}
    UserInfo,     // {"type", "msg": {"coin": the balance, "user_id": the player, "pages": the codes it serves}}
    CloudCopy,    // {"type", "msg": the cloud copy as saved, null before the first save}
    SaveAnswer,   // {"type", "msg": a SaveOutcome}; the bridge reads "msg" only
};

// How the bridge waits for the answer of a request.
enum class HostWait {
    None,          // it does not: the answer, if any, is no request's
    OneAnswer,     // the first answer ends it, or the bridge's wait of game time
    AfterSending,  // as OneAnswer, but the wait is recorded once the request has been sent
    WhileOpen,     // a page answers any number of times until it closes; a second request replaces it
};

// What the request pays a desktop player when the local host completes it.
enum class HostPays { Nothing, Video, RedPacket };

struct HostRequest {
    HostRequestType type;
    std::string_view method;               // the bridge's operation that sends it
    std::string_view handler{};            // the reply handler of "KoSdkMgr" its answer reaches; empty: none
    HostReply reply = HostReply::None;
    HostWait wait = HostWait::None;
    // Rewards: the outcome other than Paid that the host reports, how it ends the request, and
    // the texts logged after the handler's name for it and for Paid.
    RewardOutcome failure = RewardOutcome::Closed;
    HostFailure failureKind = HostFailure::Closed;
    std::string_view failureText{};
    std::string_view successText{};
    HostPays pays = HostPays::Nothing;

    constexpr bool IsReward() const {
        return reply == HostReply::TypeMsg || reply == HostReply::MsgType || reply == HostReply::Msg;
    }
    // The members of a reward's answer, in the order they are written and read.
    constexpr std::span<const std::string_view> RewardKeys() const;
};

namespace HostRequests {

using Type = HostRequestType;
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kMsg = "msg";
inline constexpr std::string_view kCoinAmount = "coinAmount";
inline constexpr std::string_view kPages = "pages";   // the user info's list of the request codes a host serves   // a paid reward's coins, where the host names them
inline constexpr std::array<std::string_view, 2> kTypeThenMsg = {kType, kMsg};
inline constexpr std::array<std::string_view, 2> kMsgThenType = {kMsg, kType};

// clang-format off
inline constexpr HostRequest kAll[] = {
    {.type = Type::Withdraw, .method = "OpenWithdraw"},
    {.type = Type::MissionRp, .method = "OpenMissionRp", .handler = "OnOpenMissionRp", .reply = HostReply::TypeMsg,
     .wait = HostWait::OneAnswer, .failureText = "红包关闭", .successText = "播放完成", .pays = HostPays::RedPacket},
    {.type = Type::LevelupRp, .method = "OpenLevelupRp", .handler = "OnOpenLevelupRp", .reply = HostReply::TypeMsg,
     .wait = HostWait::OneAnswer, .failureText = "红包关闭", .successText = "播放完成", .pays = HostPays::RedPacket},
    {.type = Type::EraseRp, .method = "OpenEraseRp", .handler = "OnOpenEraseRp", .reply = HostReply::TypeMsg,
     .wait = HostWait::OneAnswer, .failureText = "红包关闭", .successText = "播放完成", .pays = HostPays::RedPacket},
    {.type = Type::Task, .method = "OpenTask"},
    {.type = Type::Wheel, .method = "OpenWheel"},
    {.type = Type::Sign, .method = "OpenSign"},
    // The game counts the claim when it asks; the answer tells the coins, and none ends it unpaid.
    {.type = Type::FreeRp, .method = "OpenFreeRp", .handler = "OnOpenFreeRp", .reply = HostReply::TypeMsg,
     .wait = HostWait::OneAnswer, .failureText = "红包关闭", .successText = "播放完成", .pays = HostPays::RedPacket},
    {.type = Type::TLB, .method = "OpenTLB"},
    {.type = Type::FloatBox, .method = "OpenFloatBox", .handler = "OnOpenFloatBox", .reply = HostReply::TypeMsg,
     .wait = HostWait::AfterSending, .failureKind = HostFailure::Refused, .failureText = "获取广告失败",
     .successText = "播放完成", .pays = HostPays::RedPacket},
    {.type = Type::Egg, .method = "OpenEgg"},
    {.type = Type::CashTask, .method = "OpenCashTask"},
    {.type = Type::Deposit, .method = "OpenDeposit"},
    {.type = Type::Setting, .method = "OpenSetting", .handler = "OnOpenSetting", .reply = HostReply::Switches,
     .wait = HostWait::WhileOpen},
    {.type = Type::Dp, .method = "OpenDp"},
    {.type = Type::BubbleRp, .method = "OpenBubbleRp", .handler = "OnOpenBubbleRp", .reply = HostReply::Msg,
     .wait = HostWait::OneAnswer, .failureText = "红包关闭", .successText = "播放完成", .pays = HostPays::RedPacket},
    {.type = Type::Rank, .method = "OpenRank", .handler = "OnOpenRank", .reply = HostReply::State,
     .wait = HostWait::OneAnswer, .failureKind = HostFailure::Refused, .successText = "成功"},
    {.type = Type::VideoAd, .method = "OpenVideoAd", .handler = "OnOpenVideoAd", .reply = HostReply::MsgType,
     .wait = HostWait::OneAnswer, .failure = RewardOutcome::NoVideo, .failureKind = HostFailure::Refused,
     .failureText = "广告获取失败", .successText = "广告关闭", .pays = HostPays::Video},
    {.type = Type::UserInfo, .method = "RequestUserInfo", .handler = "OnRequestUserInfo", .reply = HostReply::UserInfo,
     .wait = HostWait::OneAnswer},
    {.type = Type::NewbeeDp, .method = "OpenNewbeeDp"},
    // First of its code: a host takes a request of it with another target for a load.
    {.type = Type::UserData, .method = "LoadUserData", .handler = "OnLoadUserData", .reply = HostReply::CloudCopy,
     .wait = HostWait::OneAnswer},
    // Answered by the storage's queue of uploads, not by a waiting request.
    {.type = Type::UserData, .method = "SaveUserData", .handler = "OnSaveUserData", .reply = HostReply::SaveAnswer},
    {.type = Type::TaskAward, .method = "ReportTaskAward"},
};
// clang-format on

// The row of a bridge operation, found when the caller compiles.
consteval const HostRequest& Named(std::string_view method) {
    for (const HostRequest& row : kAll)
        if (row.method == method) return row;
    throw std::logic_error("no row of HostRequests::kAll has this method");
}

// The row of a request as a host receives it: of its type code, and among the rows of that code the
// one whose handler ends its eval target (saving and loading share a code), else the first; null
// for a code of no row.
constexpr const HostRequest* Received(int type, std::string_view target) {
    const HostRequest* first = nullptr;
    for (const HostRequest& row : kAll) {
        if (Code(row.type) != type) continue;
        if (!first) first = &row;
        if (!row.handler.empty() && target.size() > row.handler.size() && target.ends_with(row.handler) &&
            target[target.size() - row.handler.size() - 1] == '.')
            return &row;
    }
    return first;
}

// What the bridge relies on: one row an operation and a handler, a handler for every answer or
// wait, and the texts a reward logs.
constexpr bool Valid() {
    for (const HostRequest& a : kAll) {
        if (a.method.empty() || a.handler.empty() != (a.reply == HostReply::None)) return false;
        if (a.wait != HostWait::None && a.handler.empty()) return false;
        const bool rewardTexts = !a.successText.empty() && !a.failureText.empty() && a.failure != RewardOutcome::Paid;
        if (a.IsReward() && !rewardTexts) return false;
        for (const HostRequest& b : kAll) {
            if (&a == &b) continue;
            if (a.method == b.method || (!a.handler.empty() && a.handler == b.handler)) return false;
        }
    }
    return true;
}
static_assert(Valid(), "every row needs its own method and handler, a handler where an answer comes or is waited "
                       "for, and a reward its two texts and a failure other than Paid");

} // namespace HostRequests

constexpr std::span<const std::string_view> HostRequest::RewardKeys() const {
    if (reply == HostReply::TypeMsg) return HostRequests::kTypeThenMsg;
    if (reply == HostReply::MsgType) return HostRequests::kMsgThenType;
    if (reply == HostReply::Msg) return std::span<const std::string_view>(&HostRequests::kMsg, 1);
    return {};
}

} // namespace Quillfen
