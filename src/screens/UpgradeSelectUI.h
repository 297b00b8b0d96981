// The base of the rank and house select screens: the waiting row's name and large picture, and
// the button (arg 2) that takes it, unlocking it and opening the track's result screen in this
// screen's place; any other button closes it and the row stays waiting. Opened over the level
// result when a row of the track waits; StratumUpgradeSelectUI and HouseUpgradeSelectUI name it.
#pragma once

#include "data/UpgradeTableDataItem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "game/Track.h"
#include "ui/UIBase.h"

#include <cstdint>
#include <string_view>

namespace Quillfen {

class UpgradeSelectUI : public UIBase {
public:
    static constexpr int TakeArg = 2;

    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    // Unlocks td as a normal or special step and opens the track's result screen with it.
    void UnlockAndOpenResultUI(const UpgradeTableDataItem* td, bool isSpecial);
    const UpgradeTableDataItem* ShownUpgradeTableDataItem() const { return _td; }

protected:
    struct TrackScreen {
        Quillfen::Track track;
        std::string_view tag;
        std::string_view noRowToUnlockLog;   // UnlockAndOpenResultUI without a row
        bool showsTarget;                    // shows the target, not only a waiting row
    };
    explicit UpgradeSelectUI(TrackScreen track) : _track(track) {}

private:
    TrackScreen _track;
    const UpgradeTableDataItem* _td = nullptr;   // the row shown, null when the screen closes itself
    bool _taken = false;
    Engine::Label* _nameTMP = nullptr;
    Engine::Image* _iconImg = nullptr;
};

} // namespace Quillfen
