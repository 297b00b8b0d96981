// The beauty grid of BeautyMainUI: the display list of beauties in UpgradeMainBeautyCell cells.
#pragma once

#include "data/BeautyTableDataItem.h"
#include "screens/UpgradeGridView.h"
#include "screens/UpgradeMainBeautyCell.h"

namespace Quillfen {

class UpgradeMainBeautyGridView : public UpgradeGridView<BeautyTableDataItem, UpgradeMainBeautyCell> {};

} // namespace Quillfen
