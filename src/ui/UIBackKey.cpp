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
    Engine::SceneObject* canvas = UIManager::UICanvas();
    if (!canvas) return false;
    for (int layer = LastDialogLayer; layer >= FirstDialogLayer; --layer) {
        Engine::SceneObject* node = canvas->Child(static_cast<std::size_t>(layer));
        if (!node) continue;
        for (std::size_t i = node->ChildCount(); i-- > 0;) {
            Engine::SceneObject* child = node->Child(i);
            if (!child || !child->ActiveSelf() || child->IsDestroyed()) continue;
            UIBase* screen = child->GetComponent<UIBase>();
            // Only screens the manager holds: one already asked to go is no longer in its table.
            if (!screen || screen->UICode() == 0 || UIManager::GetUI(screen->UICode()) != screen) continue;
            if (screen->OnBackKey()) return true;
        }
    }
    return false;
}

} // namespace Quillfen
