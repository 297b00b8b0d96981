/*
 * Shows one row of the help table. OpenHelpPanel passes the row's id in the extra parameters under
 * "helpId", and OnUIOpen reads it under the same key, so the two strings must stay equal.
 */
#include "screens/SimpleHelpUI.h"

#include "data/HelpTableDataItem.h"
#include "data/TableManager.h"
#include "host/KoSdkMgr.h"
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
    // Without parameters the id is 0, the value of HelpIdEnum::None.
    const int helpId = ExtraParam() ? ExtraParam()->GetExtra<int>("helpId") : 0;
    // The withdrawal pages promise money: only a host that serves withdrawal has them to show.
    const bool withdrawal = helpId == static_cast<int>(HelpIdEnum::WithdrawLevel) ||
                            helpId == static_cast<int>(HelpIdEnum::WithdrawSpeical);
    if (withdrawal && !KoSdkMgr::ServesPage(HostRequestType::Withdraw)) {
        ZLog::D(TAG, "help " + std::to_string(helpId) + " is about withdrawal, which this host does not serve; not shown");
        // DestroySelf does not end this method; the return keeps the row from being looked up and
        // drawn on a closing screen.
        DestroySelf();
        return;
    }
    const HelpTableDataItem* row = TableManager::GetTableItem<HelpTableDataItem>(helpId);
    // The screen stays open here and can still be closed as usual.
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
