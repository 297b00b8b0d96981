// The replacement offer after too many wrong placements (code 17): button 1 draws an alternative
// question and opens the board on it, closing this screen once the board is open; 0 closes it and
// play goes on with the same board.
#pragma once

#include "ui/UIBase.h"

namespace Quillfen {

class QuestionReplaceUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[QuestionReplaceUI]";
    static constexpr int AcceptArg = 1;   // beside CloseArg, which declines

    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;
};

} // namespace Quillfen
