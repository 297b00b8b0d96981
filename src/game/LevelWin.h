// Settling a won board, as one save. A level's win: the mission moves on to the next level, the
// level's power is charged, a level-pass red packet banked, the stars the board earned kept when
// they beat the level's best and the win counted in the play statistics with its time; the
// records reach the disk together (StorageHelper::SaveTogether), so that a crash at any moment
// leaves either the level before with its board or the level after, charged, banked, starred and
// counted; the host gets one upload of them. The board's idioms join the collection of idioms won
// in that same save, a replay's too (KeepWonIdioms: every kind of won board adds its idioms there,
// inside its own one save). A replay's win (a passed level played again) charges the power, keeps
// the better stars and is counted in the same way, drops the replay board and leaves the current
// level, its board, the red packets and so the upgrade progress as they were: those follow the
// level moving on. A daily board's win costs no power and moves nothing of the levels: the date is
// kept as won (DailyManager, on its own date for the streak), its wrong placements and hints join
// the statistics' totals and the daily board is dropped, in the same one save. Every won board passes here, so whatever counts wins hooks in here. The board
// settles its win here before the result screen opens, which then only shows it and offers the
// packet. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen {

class LevelWin {
public:
    LevelWin() = delete;

    static constexpr int MaxMissionRpNumToBank = 98;   // above this many banked, none is added

    struct Settled {
        std::int32_t level = 0;          // the level won
        bool replay = false;             // a passed level played again
        bool banked = false;             // a level-pass red packet was banked, to be offered now
        std::int32_t stars = 0;          // what the board earned, 1-3
        std::int32_t bestStars = 0;      // the level's best now
        std::int32_t wrongPlaced = 0;    // what the stars were counted from
        std::int32_t hintsUsed = 0;
        std::optional<std::string> dailyDate;   // the date of a daily board won, "2027-01-03"
        bool onDay = false;                     // ... won on that date: it counts for the streak
        std::int32_t streak = 0;                // the streak after a daily win
        std::int32_t bestStreak = 0;
    };
    // The board in play (MissionManager) was won; `idioms` are the ones its question names.
    static Settled Settle(const std::vector<std::string>& idioms);
    // Adds a won board's idioms to the collection; called inside the win's SaveTogether.
    static void KeepWonIdioms(const std::vector<std::string>& idioms);
};

} // namespace Quillfen
