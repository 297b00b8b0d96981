// A titled help text from the help table, by the "helpId" parameter. Button 0 closes it.
#pragma once

#include "engine/Label.h"
#include "ui/UIBase.h"

namespace Quillfen {

class SimpleHelpUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[SimpleHelpUI]";

    // The id of a row of the help table.
    enum class HelpIdEnum : int {
        None = 0,
        PowerGet = 1,
        Rank = 2,
        WithdrawLevel = 3,
        WithdrawSpeical = 4,
    };

    static void OpenHelpPanel(HelpIdEnum pos);

    void OnUIAwake() override;
    void OnUIOpen() override;   // a help id without a row leaves the labels as they were
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

private:
    Engine::Label* _titleTMP = nullptr;
    Engine::Label* _contentTMP = nullptr;
};

} // namespace Quillfen
