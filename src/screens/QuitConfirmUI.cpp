#include "screens/QuitConfirmUI.h"

#include "engine/Engine.h"

namespace Quillfen {

void QuitConfirmUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case CloseArg: DestroySelf(); break;
    case QuitArg:
        ZLog::D(TAG, "the player quits");
        Engine::Engine::Instance().RequestQuit();
        break;
    default: break;
    }
}

bool QuitConfirmUI::OnBackKey() { return PressCloseButton(); }   // a second Esc stays in the game

} // namespace Quillfen
