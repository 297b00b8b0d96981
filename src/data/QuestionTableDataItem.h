// The columns both question tables share: one puzzle board. Cell i is (Posx[i], Posy[i], Word[i]);
// Answer lists the cells that start blank. Posx, Posy, Word and Answer are in every row; Decoy, the
// characters the harder tray adds beside the blanks' own, may be absent (then the board has none).
// The lists are compact (one block each), as a table may hold tens of thousands of boards.
#pragma once

#include "data/TableColumn.h"
#include "data/TableDataItemBase.h"

#include <tuple>

namespace Quillfen {

struct QuestionTableDataItem : TableDataItemBase {
    StringList Idiom;   // the idioms the board spells; descriptive only
    IntList Posx;       // grid column of each cell
    IntList Posy;       // grid row of each cell
    StringList Word;    // the character in each cell
    IntList Answer;     // indexes of the cells that are blank at the start
    StringList Decoy;   // characters on no cell, for the tray with decoys

    static constexpr auto QuestionColumns() {
        using Q = QuestionTableDataItem;
        return std::tuple{TableColumn{"Id", &Q::Id},
                          TableColumn{"Idiom", &Q::Idiom},
                          TableColumn{"Posx", &Q::Posx, Required},
                          TableColumn{"Posy", &Q::Posy, Required},
                          TableColumn{"Word", &Q::Word, Required},
                          TableColumn{"Answer", &Q::Answer, Required},
                          TableColumn{"Decoy", &Q::Decoy}};
    }
};

} // namespace Quillfen
