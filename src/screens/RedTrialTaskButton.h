// The trial-task entry, hidden: a click only sounds.
#pragma once

#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedTrialTaskButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return false; }
};

} // namespace Quillfen
