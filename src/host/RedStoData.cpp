/*
 * Converts the reward counters to and from JSON by key name; the ordered object keeps keys in the
 * order they are assigned here.
 */
#include "host/RedStoData.h"

namespace Quillfen {

void RedStoData::UpdateLastTicks() { LastUpdateTicks = Engine::Clock::Now(); }

void to_json(nlohmann::ordered_json& j, const RedStoData& d) {
    j = nlohmann::ordered_json::object();
    j["MissionRpNum"] = d.MissionRpNum;
    j["ReceiveRpNum"] = d.ReceiveRpNum;
    j["SkyRpNum"] = d.SkyRpNum;
    j["LastUpdateTicks"] = d.LastUpdateTicks;
}

// A missing key leaves its member as it was; a value of the wrong JSON type makes get_to throw.
void from_json(const nlohmann::ordered_json& j, RedStoData& d) {
    if (auto it = j.find("MissionRpNum"); it != j.end()) it->get_to(d.MissionRpNum);
    if (auto it = j.find("ReceiveRpNum"); it != j.end()) it->get_to(d.ReceiveRpNum);
    if (auto it = j.find("SkyRpNum"); it != j.end()) it->get_to(d.SkyRpNum);
    if (auto it = j.find("LastUpdateTicks"); it != j.end()) it->get_to(d.LastUpdateTicks);
}

} // namespace Quillfen
