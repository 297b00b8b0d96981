// Settling a won level, as one save: the mission moves on to the next level, the level's power is
// charged and a level-pass red packet banked, and the three records reach the disk together
// (StorageHelper::SaveTogether), so that a crash at any moment leaves either the level before with
// its board or the level after, charged and banked; the host gets one upload of them. The board
// settles its win here before the result screen opens, which then only shows it and offers the
// packet. Main thread only.
#pragma once

namespace Quillfen {

class LevelWin {
public:
    LevelWin() = delete;

    static constexpr int MaxMissionRpNumToBank = 98;   // above this many banked, none is added

    struct Settled {
        bool banked = false;   // a level-pass red packet was banked, to be offered now
    };
    static Settled Settle();
};

} // namespace Quillfen
