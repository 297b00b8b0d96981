// The grid a question's cells must fit. The puzzle screen places cell (x, y) at
// (76·x + 51, 80·y − 693) in board units, y pointing up; nine columns of 76 units span the
// 750-unit-wide screen with a margin, and nine rows of 80 units fill the board area above the
// tray. The tray template holds TraySlots candidates, so no question may blank more cells; its wide
// tray, shown when decoys join the candidates, holds DecoyTraySlots blanks and decoys together.
#pragma once

namespace Quillfen::Content {

struct BoardGeometry {
    static constexpr int Columns = 9;        // grid columns x = 0 .. Columns − 1, left to right
    static constexpr int Rows = 9;           // grid rows y = 0 .. Rows − 1, bottom to top
    static constexpr int TraySlots = 12;     // candidate slots of the tray: the most blanks a board has
    static constexpr int DecoyTraySlots = 18;   // slots of the wide tray: the most blanks and decoys together
    static constexpr int MinIdioms = 2;      // a board crosses at least two idioms ...
    static constexpr int MaxIdioms = 6;      // ... and at most six
    static constexpr int IdiomLength = 4;

    static constexpr bool Contains(int x, int y) { return x >= 0 && x < Columns && y >= 0 && y < Rows; }
};

}  // namespace Quillfen::Content
