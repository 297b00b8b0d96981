// The dividend entry, hidden: clicked anyway, it shows its tip (template "_tip").
#pragma once

#include "screens/RedHomeButtonBase.h"
#include "ui/UIHelper.h"

#include <string>
#include <string_view>

namespace Quillfen {

class RedDividendButton final : public RedHomeButtonBase {
public:
    static constexpr std::string_view TAG = "ZZ[RedDividendButton]";

    bool IsEnable() const override { return false; }
    void ReadSettings(const nlohmann::json& settings) override { ReadTip(settings, "_tip", _tip, TAG); }

protected:
    void OnClick() override { UIHelper::TipMessage(_tip); }

private:
    std::string _tip;
};

} // namespace Quillfen
