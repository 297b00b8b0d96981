// The stored power record ("Power"): the count and the start of the current recovery period.
#pragma once

#include "engine/WallClock.h"
#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct PowerStoData {
    std::int32_t Num = 0;                  // current power; offline credit may leave it above the limit
    Engine::Ticks LastRecoveryTicks = 0;   // start of the current recovery period

    static constexpr std::string_view FullName = "Quillfen.PowerStoData";
    static constexpr auto Fields() {
        // The game never writes a negative count or a time before year 1.
        return std::tuple{RecordField{"Num", &PowerStoData::Num, 0, std::numeric_limits<std::int32_t>::max()},
                          RecordField{"LastRecoveryTicks", &PowerStoData::LastRecoveryTicks, 0,
                                      std::numeric_limits<std::int64_t>::max()}};
    }

    friend bool operator==(const PowerStoData&, const PowerStoData&) = default;
};

} // namespace Quillfen
