// The base of the rank and house main screens: the track's rows on a grid, centred on the
// current row. Every button closes it. StratumMainUI and HouseMainUI name the track.
#pragma once

#include "game/Track.h"
#include "screens/UpgradeMainGridView.h"
#include "ui/UIBase.h"

#include <string_view>

namespace Quillfen {

class UpgradeMainUI : public UIBase {
public:
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    UpgradeMainGridView* CellGridView() const { return _cellGridView; }

protected:
    // tag and the log line for a track without a current row.
    UpgradeMainUI(Track track, std::string_view tag, std::string_view noCurrentLog)
        : _track(track), _tag(tag), _noCurrentLog(noCurrentLog) {}

private:
    Track _track;
    std::string_view _tag;
    std::string_view _noCurrentLog;
    UpgradeMainGridView* _cellGridView = nullptr;
};

} // namespace Quillfen
