/*
 * Closes the dialog on CloseArg; any other code gets only UIBase's handling.
 */
#include "screens/PowerTipUI.h"

namespace Quillfen {

void PowerTipUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == CloseArg) DestroySelf();
}

bool PowerTipUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
