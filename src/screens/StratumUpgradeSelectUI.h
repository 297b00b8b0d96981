// The waiting rank, with the button that takes it.
#pragma once

#include "game/UpgradeManager.h"
#include "screens/UpgradeSelectUI.h"

namespace Quillfen {

class StratumUpgradeSelectUI : public UpgradeSelectUI {
public:
    static constexpr std::string_view TAG = "Z[Upgrade]";
    StratumUpgradeSelectUI()
        : UpgradeSelectUI({Track::Stratum, TAG, "UnlockAndOpenResultUI; waitingUpgradeTd==null", false}) {}
};

} // namespace Quillfen
