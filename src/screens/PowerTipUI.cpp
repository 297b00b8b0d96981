#include "screens/PowerTipUI.h"

namespace Quillfen {

void PowerTipUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

bool PowerTipUI::OnBackKey() {
    OnButtonClickEvent(0);   // the close button's code
    return true;
}

} // namespace Quillfen
