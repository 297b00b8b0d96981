// The congratulation after a house was taken.
#pragma once

#include "game/UpgradeManager.h"
#include "screens/UpgradeResultUI.h"

namespace Quillfen {

class HouseUpgradeResultUI : public UpgradeResultUI {
public:
    static constexpr std::string_view TAG = "ZZ[HouseUpgradeResultUI]";
    HouseUpgradeResultUI() : UpgradeResultUI({Track::House, TAG, false}) {}
};

} // namespace Quillfen
