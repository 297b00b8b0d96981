#include "ui/UIBackKey.h"

#include "engine/BackKey.h"
#include "ui/UIManager.h"
#include "ui/UINameCode.h"

namespace Quillfen {

void UIBackKey::Install() {
    Engine::BackKey::SetHandler([] { Press(); });
}

bool UIBackKey::Press() {
    for (UINameCode cover : {UINameCode::LoginUI, UINameCode::LoadingPageUI, UINameCode::LoadingMaskUI})
        if (UIManager::IsUIOpen(static_cast<int>(cover))) return false;
    // A page never closes under a dialog: it is asked only when the dialogs above it passed the key on.
    return UIManager::FindFromTop(FirstPageLayer, LastDialogLayer, [](UIBase& screen) { return screen.OnBackKey(); }) !=
           nullptr;
}

} // namespace Quillfen
