// The congratulation after a beauty was taken: her name, her animation (in place of the still
// picture) and the normal or the special line, as the rank's result screen shows a rank.
// Parameters "beautyId" and "isSpecial"; any button closes, arg 1 then opens the beauty grid.
#pragma once

#include "game/UpgradeManager.h"
#include "screens/UpgradeResultUI.h"

#include <cstdint>

namespace Quillfen {

class BeautyUpgradeResultUI : public UpgradeResultUI {
public:
    static constexpr std::string_view TAG = "ZZ[BeautyUpgradeResultUI]";
    static constexpr int ShowAllArg = 1;   // closes and opens the beauty grid

    BeautyUpgradeResultUI() : UpgradeResultUI({Track::Beauty, TAG, false}) {}

    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    std::int32_t BeautyId() const { return _beautyId; }

private:
    std::int32_t _beautyId = 0;
};

} // namespace Quillfen
