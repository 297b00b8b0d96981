// The home screen: the hub between levels. For now it opens the settings dialog (button 1).
#pragma once

#include "ui/UIBase.h"

namespace Quillfen {

class HomeUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[HomeUI]";

    void OnButtonClickEvent(int arg) override;
};

} // namespace Quillfen
