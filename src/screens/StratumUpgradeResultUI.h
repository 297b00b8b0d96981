// The congratulation after a rank was taken, with the new rank's animation.
#pragma once

#include "game/UpgradeManager.h"
#include "screens/UpgradeResultUI.h"

namespace Quillfen {

class StratumUpgradeResultUI : public UpgradeResultUI {
public:
    static constexpr std::string_view TAG = "ZZ[StratumUpgradeResultUI]";
    StratumUpgradeResultUI() : UpgradeResultUI({Track::Stratum, TAG, true}) {}
};

} // namespace Quillfen
