// The type code of every request the game sends to a host: the bridge sends them and the
// development host answers them, so both read the codes from here.
#pragma once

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

constexpr int Code(HostRequestType type) { return static_cast<int>(type); }

} // namespace Quillfen
