// What the cells of the beauty grid show, worked out once when the grid is filled: the beauties in
// display order with their card pictures, unlock levels and states, the equipped one and how many
// are unlocked. Cells only read it, so scrolling fills a cell without building anything.
#pragma once

#include "data/BeautyTableDataItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quillfen {

struct UpgradeMainBeautyGridViewContext {
    struct Item {
        const BeautyTableDataItem* beauty = nullptr;
        std::string cardPicture;     // the "card" picture, or the placeholder when it is missing
        std::string unlockMission;   // the unlock level's text
        bool unlocked = false;
        bool awardWaiting = false;   // unlocked and the box award not yet received: the red dot
    };

    std::vector<Item> items;         // display order: unlocked first, each group by id
    std::int32_t equippedId = 0;
    int unlockedCount = 0;           // the cells that open the info screen are the first this many
    std::string lockedTip;           // the tip of a locked cell
};

} // namespace Quillfen
