// The screens of each upgrade track, in one table: where its waiting step is taken, the result
// screen of a step taken, and the list of the whole track. The level result, the home screen and
// the select screens open a track's screens from here.
#pragma once

#include "game/Track.h"
#include "ui/UINameCode.h"

#include <array>

namespace Quillfen {

struct TrackScreens {
    Track track;
    UINameCode select;   // a waiting step, taken there
    UINameCode result;   // the step just taken
    UINameCode list;     // every step of the track
};

inline constexpr std::array<TrackScreens, Tracks.size()> TrackScreenTable{{
    {Track::Stratum, UINameCode::StratumUpgradeSelectUI, UINameCode::StratumUpgradeResultUI, UINameCode::StratumMainUI},
    {Track::House, UINameCode::HouseUpgradeSelectUI, UINameCode::HouseUpgradeResultUI, UINameCode::HouseMainUI},
    {Track::Beauty, UINameCode::BeautyUpgradeUI, UINameCode::BeautyUpgradeResultUI, UINameCode::BeautyMainUI},
}};

constexpr const TrackScreens& ScreensOf(Track track) { return TrackScreenTable[TrackIndex(track)]; }

} // namespace Quillfen
