// The sign-in entry, with a red point: the host's sign-in page.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedSignButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return true; }

protected:
    void OnClick() override { KoSdkMgr::OpenSign(); }
};

} // namespace Quillfen
