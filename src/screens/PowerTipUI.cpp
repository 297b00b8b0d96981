/*
 * Closes the dialog on code 0 and hands the back key to PressCloseButton.
 */
#include "screens/PowerTipUI.h"

namespace Quillfen {

void PowerTipUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == 0) DestroySelf();
}

bool PowerTipUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
