/*
 * Decides once, in Awake, whether its element shows, from a flag read out of the template.
 */
#include "screens/RedModuleFilter.h"

#include "engine/SceneObject.h"
#include "foundation/ZLog.h"

#include <nlohmann/json.hpp>

namespace Quillfen {

void RedModuleFilter::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("_inverse");
    if (it == settings.end()) return;
    if (it->is_boolean())
        _inverse = it->get<bool>();
    else
        ZLog::E("ZZ[RedModuleFilter]", "_inverse must be true or false; the element hides");
}

// ReadSettings has to come first: until then _inverse is false and the element would hide.
void RedModuleFilter::Awake() { Object().SetActive(_inverse); }

} // namespace Quillfen
