// The cash-task entry: the host's cash-task page.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedCashTaskButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return false; }

protected:
    void OnClick() override { KoSdkMgr::OpenCashTask(); }
};

} // namespace Quillfen
