// The rank track as a grid, centred on the current rank.
#pragma once

#include "game/UpgradeManager.h"
#include "screens/UpgradeMainUI.h"

namespace Quillfen {

class StratumMainUI : public UpgradeMainUI {
public:
    static constexpr std::string_view TAG = "ZZ[StratumMainUI]";
    StratumMainUI() : UpgradeMainUI(Track::Stratum, TAG, "StratumMainUI; currentTd==null") {}
};

} // namespace Quillfen
