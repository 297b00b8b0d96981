// All beauties as a scrolling grid, those met first, centred on the equipped one. It redraws on
// every UpgradeEvent, so that an equip or award made on the info screen above shows at once. Any
// button closes. The template gives the unlock-level format ("{0}" the level), the text of a beauty
// met, the locked tip and the stand-in of a missing picture.
#pragma once

#include "foundation/EventBase.h"
#include "screens/UpgradeMainBeautyGridView.h"
#include "screens/UpgradeMainBeautyGridViewContext.h"
#include "ui/UIBase.h"

#include <string>

namespace Quillfen {

class BeautyMainUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[BeautyMainUI]";

    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    const UpgradeMainBeautyGridViewContext& Context() const { return _context; }
    UpgradeMainBeautyGridView* GridView() const { return _cellGridView; }

private:
    void Redraw();
    void BuildContext();
    void OnUpgradeEvent(const EventBase& e);

    UpgradeMainBeautyGridView* _cellGridView = nullptr;
    UpgradeMainBeautyGridViewContext _context;
    std::string _unlockMissionFormat;
    std::string _metText;
    std::string _placeholder;
    bool _subscribed = false;
};

} // namespace Quillfen
