// The cash-lottery entry, with a red point: the host's cash-task page.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedCashLotteryButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return true; }

protected:
    void OnClick() override { KoSdkMgr::OpenCashTask(); }
};

} // namespace Quillfen
