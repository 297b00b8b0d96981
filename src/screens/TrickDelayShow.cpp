/*
 * Collects node paths from the template, hides the nodes found in Awake, and lets a coroutine show
 * them again after the delay.
 */
#include "screens/TrickDelayShow.h"

#include "foundation/ZLog.h"

#include <nlohmann/json.hpp>

namespace Quillfen {

void TrickDelayShow::ReadSettings(const nlohmann::json& settings) {
    auto it = settings.find("_targetList");
    if (it == settings.end()) return;
    if (!it->is_array()) {
        ZLog::E(TAG, "_targetList must be a list of node paths");
        return;
    }
    for (const auto& path : *it)
        if (path.is_string()) _targetPaths.push_back(path.get<std::string>());
}

void TrickDelayShow::Awake() {
    for (const std::string& path : _targetPaths) {
        Engine::SceneObject* target = Object().Find(path);
        if (!target) {
            ZLog::E(TAG, "template " + Object().Name() + " lacks " + path + " of _targetList");
            continue;
        }
        target->SetActive(false);
        // The list holds Refs because a target may be destroyed during the wait; ShowLater tests
        // each one before using it.
        _targetList.emplace_back(target);
    }
    // With no target found there is nothing to show, so no routine starts.
    if (!_targetList.empty()) StartRoutine(ShowLater());
}

Engine::Routine TrickDelayShow::ShowLater() {
    co_await Engine::WaitSeconds{DelayTime};
    for (auto& target : _targetList)
        if (target) target->SetActive(true);
}

} // namespace Quillfen
