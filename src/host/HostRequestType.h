// The type code of every request the game sends to a host, and the codes its answers carry: the
// bridge sends and reads them and the development host answers with them, so both read them here.
#pragma once

#include <concepts>

namespace Quillfen {

enum class HostRequestType : int {
    Withdraw = 10003,
    MissionRp = 10004,
    LevelupRp = 10005,
    EraseRp = 10006,
    Task = 10007,
    Wheel = 10008,
    Sign = 10009,
    FreeRp = 10011,
    TLB = 10012,
    FloatBox = 10013,
    Egg = 10014,
    CashTask = 10015,
    Deposit = 10016,
    Setting = 10017,
    Dp = 10018,
    BubbleRp = 10019,
    Rank = 10023,
    VideoAd = 20001,
    UserInfo = 20002,
    NewbeeDp = 20003,
    UserData = 20005,   // saving and loading the cloud copy share it; the eval target tells them apart
    TaskAward = 30001,
};

// "msg" of a reward's answer: paid, or the failure its request names (any other value pays nothing).
enum class RewardOutcome : int {
    Paid = 1,
    Closed = 2,     // the red packet was closed (for the sky red packet: no advert was had)
    NoVideo = -1,   // the video could not be had
};

// "msg" of the setting page's answers: one a switch while the page is open, or that it quit.
enum class SettingReport : int { Quit = 0, MusicOn = 1, MusicOff = -1, SoundOn = 2, SoundOff = -2 };

// "state" of the ranking page's answer.
enum class RankState : int { Succeeded = 200 };

// "msg" of the answer to an upload of the cloud copy: only Written acknowledges it.
enum class SaveOutcome : int { Written = 1, Refused = -1 };

template <class T>
concept HostCode = std::same_as<T, HostRequestType> || std::same_as<T, RewardOutcome> || std::same_as<T, SettingReport> ||
                   std::same_as<T, RankState> || std::same_as<T, SaveOutcome>;

constexpr int Code(HostCode auto code) { return static_cast<int>(code); }

} // namespace Quillfen
