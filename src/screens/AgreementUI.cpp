/*
 * Fills a title label and a content label when the screen opens, choosing both texts by an integer
 * parameter and loading the content from a text resource. The labels are looked up once at awake
 * and may be missing, so each is tested before use.
 */
#include "screens/AgreementUI.h"

#include "engine/Resources.h"
#include "ui/AgreementTextType.h"

namespace Quillfen {

void AgreementUI::OnUIAwake() {
    _titleTMP = FindNodeComponent<Engine::Label>("_titleTMP");
    _contentTMP = FindNodeComponent<Engine::Label>("_contentTMP");
}

std::string AgreementUI::ReadText(std::string_view path) {
    Engine::ResourceResult text = Engine::Resources::Load(path, Engine::ResourceKind::Text);
    if (!text) {
        ZLog::E(TAG, text.error);
        return {};
    }
    return std::move(text.data);
}

void AgreementUI::OnUIOpen() {
    UIBase::OnUIOpen();
    std::string title, content;
    // Without a parameter bag the type counts as 0. A value that matches neither case leaves both
    // strings empty, which clears the labels.
    switch (static_cast<AgreementTextType>(ExtraParam() ? ExtraParam()->GetExtra<int>("type") : 0)) {
    case AgreementTextType::user:
        content = ReadText("txt_user");
        title = "用户协议";
        break;
    case AgreementTextType::privacy:
        content = ReadText("txt_privacy");
        title = "隐私政策";
        break;
    default: break;
    }
    if (_titleTMP) _titleTMP->SetText(std::move(title));
    if (_contentTMP) _contentTMP->SetText(std::move(content));
}

void AgreementUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    if (arg == CloseArg) DestroySelf();
}

bool AgreementUI::OnBackKey() { return PressCloseButton(); }

} // namespace Quillfen
