#include "screens/BeautyUpgradeResultUI.h"

#include "ui/UIHelper.h"

namespace Quillfen {

void BeautyUpgradeResultUI::OnUIOpen() {
    UIBase::OnUIOpen();   // her row is a beauty, not an upgrade row
    UIExtraParam* bag = ExtraParam();
    const bool isSpecial = bag && bag->GetExtra<bool>("isSpecial");
    _beautyId = bag ? bag->GetExtra<int>("beautyId") : 0;
    const BeautyTableDataItem* td = UpgradeManager::GetBeautyTableDataItem(_beautyId);
    if (!td) {
        ZLog::E(TAG, "空表; beautyId=" + std::to_string(_beautyId));
        return;
    }
    ShowRow(td->Name, td->Alias, isSpecial);
}

void BeautyUpgradeResultUI::OnButtonClickEvent(int arg) {
    UpgradeResultUI::OnButtonClickEvent(arg);
    // The player may go and see her among the others at once.
    if (arg == ShowAllArg) UIHelper::OpenUI(UINameCode::BeautyMainUI);
}

} // namespace Quillfen
