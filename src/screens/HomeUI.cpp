#include "screens/HomeUI.h"

#include "ui/UIHelper.h"

namespace Quillfen {

void HomeUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case 1: UIHelper::OpenUI(UINameCode::SettingUI); break;
    default: break;
    }
}

} // namespace Quillfen
