// The gold-egg entry: the host's gold-egg page.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedGoldEggButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return false; }

protected:
    void OnClick() override { KoSdkMgr::OpenEgg(); }
};

} // namespace Quillfen
