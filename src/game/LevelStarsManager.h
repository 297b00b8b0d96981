// The best stars the player won on each level, kept under "LevelStars" and saved when a win beats
// them (inside the win's one save, see LevelWin). A level passed before stars were counted has no
// entry and shows none. Entries whose key is not a level (plain decimal, 1 up to the largest 32-bit
// number) are left out with a warning when the record is read or taken, the others stay. Made on
// first use, after the tables. Main thread only.
#pragma once

#include "game/LevelStarsStoData.h"
#include "storage/StoredManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class LevelStarsManager : public StoredManager<LevelStarsManager, LevelStarsStoData> {
public:
    static constexpr std::string_view TAG = "ZZ[LevelStarsManager]";

    std::int32_t BestStars(std::int32_t level) const;   // 0 when none is kept
    // Keeps `stars` (1-3) for the level when it beats what is kept; saves and announces then.
    // True when it was kept; a level below 1 or stars out of 1-3 are a caller's mistake, logged.
    bool Keep(std::int32_t level, std::int32_t stars);
    // The stars of every level before `level` (the passed ones while `level` is the current one).
    std::int64_t TotalStarsBefore(std::int32_t level) const;

    static std::optional<std::int32_t> LevelOf(const std::string& key);   // a key as the record writes it

    void LoadData();

private:
    friend StoredManager;
    LevelStarsManager();
    void TakeRecord(std::optional<LevelStarsStoData> cloud);
    void DropBadLevels(std::string_view step);
};

} // namespace Quillfen
