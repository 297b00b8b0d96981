// The waiting house (the target, which waits whenever this screen opens), with the button that takes it.
#pragma once

#include "game/UpgradeManager.h"
#include "screens/UpgradeSelectUI.h"

namespace Quillfen {

class HouseUpgradeSelectUI : public UpgradeSelectUI {
public:
    static constexpr std::string_view TAG = "ZZ[HouseUpgradeSelectUI]";
    HouseUpgradeSelectUI()
        : UpgradeSelectUI({Track::House, TAG, "OnSpeicalUpgradeVideoFinish; waitingUpgradeTd==null", true}) {}
};

} // namespace Quillfen
