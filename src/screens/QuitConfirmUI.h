// The question before the game ends (code 30), opened by the back key on the home screen and by
// the settings dialog's quit button: 1 quits (the records are saved on the way out, as at any
// end), 0 and the back key close it and play goes on.
#pragma once

#include "ui/UIBase.h"

namespace Quillfen {

class QuitConfirmUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[QuitConfirmUI]";
    static constexpr int QuitArg = 1;   // beside CloseArg, which stays

    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;
};

} // namespace Quillfen
