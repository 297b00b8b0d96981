#include "screens/SimpleHelpUI.h"

#include "data/HelpTableDataItem.h"
#include "data/TableManager.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void SimpleHelpUI::OpenHelpPanel(HelpIdEnum pos) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("helpId", static_cast<int>(pos));
    UIHelper::OpenUI(UINameCode::SimpleHelpUI, bag);
}

void SimpleHelpUI::OnUIAwake() {
    _titleTMP = FindNodeComponent<Engine::Label>("_titleTMP");
    _contentTMP = FindNodeComponent<Engine::Label>("_contentTMP");
}

void SimpleHelpUI::OnUIOpen() {
    UIBase::OnUIOpen();
    const int helpId = ExtraParam() ? ExtraParam()->GetExtra<int>("helpId") : 0;
    const HelpTableDataItem* row = TableManager::GetTableItem<HelpTableDataItem>(helpId);
    if (!row) return;
    if (_titleTMP) _titleTMP->SetText(row->Title);
    if (_contentTMP) _contentTMP->SetText(row->Content);
}

void SimpleHelpUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == CloseArg) DestroySelf();
}

bool SimpleHelpUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
