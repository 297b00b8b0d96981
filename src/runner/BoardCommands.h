// The driver's commands for the puzzle board: tap-cell I, tap-candidate I, tap-slot N, dump board,
// dump stars, dump stats, dump daily and dump clipboard.
//
//   board level=<L> question=<main|alt>:<Id> wrong=<n> cursor=<i|none>
//   cell <i> <x> <y> <char> <fixed|blank|right|wrong>     one per cell; a wrong cell shows what was put in
//   tray <slot> <home cell|-> <char> <shown|used>         one per tray slot in use; a decoy's home is "-"
// With no board open the dump is the one line "board none".
//
//   stars total=<stars of the passed levels> passed=<levels passed>
//   play level=<L> replay=<yes|no> wrong-placements=<n> hints=<n> earns=<1-3>   the board in play
//   level <L> <best stars>                                one per passed level with stars kept, in order
//
//   stats passed=<n> daily=<n> streak=<n> best-streak=<n> stars=<n> hints=<n> wrong-placements=<n> wins=<n>
//   times count=<n> average=<seconds|none> best=<seconds|none>    of the latest wins kept
//   clock level=<L> replay=<yes|no> seconds=<s.ss>        the board in play's time so far
//   win <n> level=<L> seconds=<s>                         one per latest win kept, oldest first
//
//   daily today=<date> board=daily:<Id> won-today=<yes|no> streak=<n> best=<n> won=<dates won>
//   play <date|none>                                      the date whose daily board is in play
//   date <date> <best stars> <on-day|late>                one per date won, in date order
//
//   clipboard <text|none>                                 what the game last put on the clipboard
#pragma once

#include "runner/GameScriptTarget.h"
#include "runner/ScriptDriver.h"

#include <ostream>

namespace Quillfen {
class GameUI;
}

namespace Quillfen::Runner {

class BoardCommands {
public:
    BoardCommands() = delete;

    static void AddTo(ScriptDriver& driver, GameScriptTarget& target);
    static void DumpBoard(const GameUI* board, std::ostream& out);
    static void DumpStars(std::ostream& out);
    static void DumpStats(std::ostream& out);   // what the statistics screen shows
    static void DumpDaily(std::ostream& out);
    static GameUI* OpenBoard();   // the open board screen, or null
};

} // namespace Quillfen::Runner
