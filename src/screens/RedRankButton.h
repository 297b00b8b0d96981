// The ranking entry, hidden: the game's ranking screen.
#pragma once

#include "screens/RedHomeButtonBase.h"
#include "ui/UIHelper.h"

namespace Quillfen {

class RedRankButton final : public RedHomeButtonBase {
public:
    bool IsEnable() const override { return false; }

protected:
    void OnClick() override { UIHelper::OpenUI(UINameCode::RankUI); }
};

} // namespace Quillfen
