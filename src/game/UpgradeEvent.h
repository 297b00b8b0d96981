// Published after every unlock, equip and box award; subscribers reread UpgradeManager.
#pragma once

#include "foundation/SharedEvent.h"

namespace Quillfen {

class UpgradeEvent final : public SharedEvent<UpgradeEvent> {
public:
    static void Notify() { NotifyEvent(); }
};

} // namespace Quillfen
