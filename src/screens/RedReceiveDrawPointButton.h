// The receive-withdrawal-coins entry: the host's page for them.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedReceiveDrawPointButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return false; }

protected:
    void OnClick() override { KoSdkMgr::OpenDp(); }
};

} // namespace Quillfen
