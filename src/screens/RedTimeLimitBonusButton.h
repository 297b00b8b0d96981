// The time-limited-bonus entry, with a red point: the host's page.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedTimeLimitBonusButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return true; }

protected:
    void OnClick() override { KoSdkMgr::OpenTLB(); }
};

} // namespace Quillfen
