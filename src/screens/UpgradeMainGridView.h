// The grid of the rank and house main screens: the track's rows in UpgradeMainCell cells.
#pragma once

#include "data/UpgradeTableDataItem.h"
#include "screens/UpgradeGridView.h"
#include "screens/UpgradeMainCell.h"

namespace Quillfen {

class UpgradeMainGridView : public UpgradeGridView<UpgradeTableDataItem, UpgradeMainCell> {};

} // namespace Quillfen
