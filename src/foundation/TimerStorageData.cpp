/*
 * Turns the play-time record into a JSON object and back, one key for each stored field. Writing
 * starts from a fresh object; reading goes field by field through Read, so a bad or absent value
 * leaves that one field as it was and the others still load.
 */
#include "foundation/TimerStorageData.h"

#include "foundation/ZLog.h"

#include <limits>
#include <string>

namespace Quillfen {

namespace {

constexpr std::string_view TAG = "ZZ[TimerStorageData]";

// A value of the wrong kind keeps the default: one bad field must not cost the whole record.
template <class T>
void Read(const nlohmann::ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    // A missing key is no fault and is not logged: the field keeps what it held before.
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            const auto u = it->get<std::uint64_t>();
            // Compared as unsigned 64-bit, so a huge value cannot wrap into range. For a 32-bit
            // field 3000000000 is above 2147483647, so it falls through to the warning.
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                out = static_cast<T>(u);
                return;
            }
        } else {
            const auto s = it->get<std::int64_t>();
            if (s >= std::numeric_limits<T>::min() && s <= std::numeric_limits<T>::max()) {
                out = static_cast<T>(s);
                return;
            }
        }
    }
    // Reached by fractions, strings and nulls as well as by whole numbers that do not fit T.
    ZLog::W(TAG, std::string("ignored ") + key + " = " + it->dump() + ": not a whole number in range");
}

} // namespace

void to_json(nlohmann::ordered_json& j, const TimerStorageData& d) {
    j = nlohmann::ordered_json::object();
    j["TotalTicks"] = d.TotalTicks;
    j["LastTicks"] = d.LastTicks;
    j["TodayTotalTicks"] = d.TodayTotalTicks;
    j["OfflineTicks"] = d.OfflineTicks;
    j["TotalDays"] = d.TotalDays;
    j["LastDay"] = d.LastDay;
    j["LoginCount"] = d.LoginCount;
}

void from_json(const nlohmann::ordered_json& j, TimerStorageData& d) {
    Read(j, "TotalTicks", d.TotalTicks);
    Read(j, "LastTicks", d.LastTicks);
    Read(j, "TodayTotalTicks", d.TodayTotalTicks);
    Read(j, "OfflineTicks", d.OfflineTicks);
    Read(j, "TotalDays", d.TotalDays);
    Read(j, "LastDay", d.LastDay);
    Read(j, "LoginCount", d.LoginCount);
}

} // namespace Quillfen
