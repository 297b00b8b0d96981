// The stored record of the reward counters ("RedSto"): keys in this order, written by name.
#pragma once

#include "engine/WallClock.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Quillfen {

struct RedStoData {
    std::int32_t MissionRpNum = 0;      // level-pass red packets earned and not yet claimed, 0..99
    std::int32_t ReceiveRpNum = 0;      // receive red packets claimed today
    std::int32_t SkyRpNum = 0;          // sky red packets claimed today
    Engine::Ticks LastUpdateTicks = 0;  // compared with the start of the current day

    void UpdateLastTicks();             // stamps the current local time
};

void to_json(nlohmann::ordered_json& j, const RedStoData& d);
void from_json(const nlohmann::ordered_json& j, RedStoData& d);   // missing keys keep their defaults

} // namespace Quillfen
