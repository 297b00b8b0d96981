// A plain dialog about power; its only button (0) closes it, as the back key does.
#pragma once

#include "ui/UIBase.h"

namespace Quillfen {

class PowerTipUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[PowerTipUI]";

    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;
};

} // namespace Quillfen
