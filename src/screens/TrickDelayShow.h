// Holds elements back for a moment: when it first becomes active it hides every element of its
// _targetList (paths below its own object, from the template) and shows them again DelayTime
// game seconds later. The list should not hold the object itself or one above it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class TrickDelayShow : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[TrickDelayShow]";
    static constexpr float DelayTime = 2.0f;

    bool IsTrickOn() const { return true; }
    void ReadSettings(const nlohmann::json& settings);   // "_targetList": node paths below the object

    void Awake() override;

private:
    Engine::Routine ShowLater();

    std::vector<std::string> _targetPaths;
    std::vector<Engine::Ref<Engine::SceneObject>> _targetList;
};

} // namespace Quillfen
