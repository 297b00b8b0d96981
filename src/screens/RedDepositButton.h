// The deposit entry: the host's deposit page.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedDepositButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return false; }

protected:
    void OnClick() override { KoSdkMgr::OpenDeposit(); }
};

} // namespace Quillfen
