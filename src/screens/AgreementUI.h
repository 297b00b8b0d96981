// Shows the user agreement or the privacy policy, by the "type" parameter, from text resources.
#pragma once

#include "engine/Label.h"
#include "ui/UIBase.h"

namespace Quillfen {

class AgreementUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[AgreementUI]";

    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

private:
    static std::string ReadText(std::string_view path);   // empty, with a log line, when unreadable

    Engine::Label* _titleTMP = nullptr;
    Engine::Label* _contentTMP = nullptr;
};

} // namespace Quillfen
