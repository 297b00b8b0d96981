/*
 * Handles the two answers to the replacement offer; accepting switches the question before GameUI
 * is opened.
 */
#include "screens/QuestionReplaceUI.h"

#include "engine/Ref.h"
#include "game/MissionManager.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void QuestionReplaceUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case CloseArg: DestroySelf(); break;
    case AcceptArg: {
        MissionManager::Instance().ResetToAlterQuestion();
        // The screen may be gone by the time the callback runs, so it closes itself through a
        // checked Ref.
        Engine::Ref<QuestionReplaceUI> self(this);
        UIHelper::OpenUI(UINameCode::GameUI, [self] {
            if (self) self->DestroySelf();
        });
        break;
    }
    default: break;
    }
}

bool QuestionReplaceUI::OnBackKey() { return PressCloseButton(); }   // the back key declines, as the close button does

} // namespace Quillfen
