// Published when the host has paid a reward in coins and its answer named the amount: the
// request's type, the name of the reward it waited under (empty when none) and the coins. The
// screens open a red packet with it (RewardPacketUI); a host that names no amount shows its own.
#pragma once

#include "foundation/EventBase.h"
#include "host/HostRequestType.h"

#include <string>

namespace Quillfen {

class CoinsArrivedEvent final : public EventBase {
public:
    CoinsArrivedEvent(HostRequestType type, std::string reward, int coins)
        : Type(type), Reward(std::move(reward)), Coins(coins) {}
    HostRequestType Type;
    std::string Reward;
    int Coins;
};

} // namespace Quillfen
