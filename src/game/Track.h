// The three upgrade tracks and what is fixed about each. A track's value is what the upgrade
// table's UpgradeType column holds; any other value names no track (TrackOf gives nothing).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quillfen {

enum class Track : std::int32_t { Stratum = 1, House = 2, Beauty = 3 };

struct TrackInfo {
    Track track;
    std::string_view folder;        // of its pictures: Sprite/Upgrade/<main|card>/<folder>/
    std::string_view name;          // of a normal unlock, as analytics and the home screen name it
    std::string_view specialName;   // of a special unlock
};

inline constexpr std::array<TrackInfo, 3> Tracks{{
    {Track::Stratum, "stratum", "升官", "豪华升官"},
    {Track::House, "house", "买房", "豪华买房"},
    {Track::Beauty, "beauty", "谈心", "豪华谈心"},
}};

// Its place in Tracks, and in every per-track array.
constexpr std::size_t TrackIndex(Track track) { return static_cast<std::size_t>(track) - 1; }

constexpr const TrackInfo& Describe(Track track) { return Tracks[TrackIndex(track)]; }

constexpr std::optional<Track> TrackOf(std::int32_t upgradeType) {
    for (const TrackInfo& info : Tracks)
        if (static_cast<std::int32_t>(info.track) == upgradeType) return info.track;
    return std::nullopt;
}

} // namespace Quillfen
