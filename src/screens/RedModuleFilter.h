// Keeps or hides an element of the reward module: when the element first becomes active it is
// shown exactly when the template marks the filter "_inverse"; without the mark it hides itself.
#pragma once

#include "engine/Component.h"

#include <nlohmann/json_fwd.hpp>

namespace Quillfen {

class RedModuleFilter final : public Engine::Component {
public:
    void ReadSettings(const nlohmann::json& settings);   // "_inverse", a boolean (false when missing)
    void Awake() override;
    bool Inverse() const { return _inverse; }

private:
    bool _inverse = false;
};

} // namespace Quillfen
