// The home screen: the hub between levels. The start button (0) checks the power and starts the
// level in play (the first through the help screen); 1 opens the settings dialog.
#pragma once

#include "ui/UIBase.h"

namespace Quillfen {

class HomeUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[HomeUI]";

    void OnButtonClickEvent(int arg) override;
    // Opens the board and closes this screen once it has opened; before level 1 the help comes first.
    void StartGame();
};

} // namespace Quillfen
