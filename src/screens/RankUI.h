// The ranking page: a notice that the ranking is on its way. Any button closes it.
#pragma once

#include "ui/UIBase.h"

namespace Quillfen {

class RankUI : public UIBase {
public:
    void OnButtonClickEvent(int arg) override {
        UIBase::OnButtonClickEvent(arg);
        DestroySelf();
    }
    bool OnBackKey() override { return PressCloseButton(); }
};

} // namespace Quillfen
