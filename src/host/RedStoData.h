// The stored record of the reward counters ("RedSto"): keys in this order, written by name.
#pragma once

#include "engine/WallClock.h"
#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct RedStoData {
    std::int32_t MissionRpNum = 0;      // level-pass red packets earned and not yet claimed, 0..99
    std::int32_t ReceiveRpNum = 0;      // receive red packets claimed today
    std::int32_t SkyRpNum = 0;          // sky red packets claimed today
    Engine::Ticks LastUpdateTicks = 0;  // compared with the start of the current day

    void UpdateLastTicks() { LastUpdateTicks = Engine::Clock::Now(); }   // stamps the current local time

    static constexpr std::string_view FullName = "Quillfen.RedStoData";
    static constexpr auto Fields() {
        // A negative count claimed would raise the number left for today past its daily limit.
        constexpr std::int64_t BigInt = std::numeric_limits<std::int32_t>::max();
        return std::tuple{RecordField{"MissionRpNum", &RedStoData::MissionRpNum, 0, 99},
                          RecordField{"ReceiveRpNum", &RedStoData::ReceiveRpNum, 0, BigInt},
                          RecordField{"SkyRpNum", &RedStoData::SkyRpNum, 0, BigInt},
                          RecordField{"LastUpdateTicks", &RedStoData::LastUpdateTicks, 0,
                                      std::numeric_limits<std::int64_t>::max()}};
    }
};

} // namespace Quillfen
