/*
 * Converts the three switches to and from JSON by key name, in a fixed order when writing.
 */
#include "storage/SettingStoData.h"

namespace Quillfen {

void to_json(nlohmann::ordered_json& j, const SettingStoData& d) {
    j = nlohmann::ordered_json::object();
    j["IsMusicOn"] = d.IsMusicOn;
    j["IsSoundOn"] = d.IsSoundOn;
    j["IsVibrateOn"] = d.IsVibrateOn;
}

// An absent key leaves its field unchanged; a value that is not a boolean throws.
void from_json(const nlohmann::ordered_json& j, SettingStoData& d) {
    if (auto it = j.find("IsMusicOn"); it != j.end()) it->get_to(d.IsMusicOn);
    if (auto it = j.find("IsSoundOn"); it != j.end()) it->get_to(d.IsSoundOn);
    if (auto it = j.find("IsVibrateOn"); it != j.end()) it->get_to(d.IsVibrateOn);
}

} // namespace Quillfen
