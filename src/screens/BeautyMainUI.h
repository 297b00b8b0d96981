// All beauties as a scrolling grid, those met first, centred on the equipped one. It redraws on
// every UpgradeEvent, so that an equip or award made on the info screen above shows at once. Any
// button closes.
#pragma once

#include "foundation/EventBase.h"
#include "screens/UpgradeMainBeautyGridView.h"
#include "ui/UIBase.h"

namespace Quillfen {

class BeautyMainUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[BeautyMainUI]";

    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnUIDestroy() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    UpgradeMainBeautyGridView* GridView() const { return _cellGridView; }

private:
    void Redraw();
    void OnUpgradeEvent(const EventBase& e);

    UpgradeMainBeautyGridView* _cellGridView = nullptr;
    bool _subscribed = false;
};

} // namespace Quillfen
