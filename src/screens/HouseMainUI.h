// The house track as a grid, centred on the current house.
#pragma once

#include "game/UpgradeManager.h"
#include "screens/UpgradeMainUI.h"

namespace Quillfen {

class HouseMainUI : public UpgradeMainUI {
public:
    static constexpr std::string_view TAG = "ZZ[HouseMainUI]";
    HouseMainUI() : UpgradeMainUI(Track::House, TAG, "HouseMainUI; currentTd==null") {}
};

} // namespace Quillfen
