// The game-task entry: the host's task page.
#pragma once

#include "host/KoSdkMgr.h"
#include "screens/RedHomeButtonBase.h"

namespace Quillfen {

class RedGameTaskButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return true; }
    bool IsRedPointDisplay() const override { return false; }

protected:
    void OnClick() override { KoSdkMgr::OpenTask(); }
};

} // namespace Quillfen
