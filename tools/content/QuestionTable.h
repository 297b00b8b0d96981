// Writes question rows as a table file, and the meaning table of the idioms they spell: a JSON
// array with one row object a line, keys in the order the game's row class declares them, so that
// regenerated files diff line by line.
#pragma once

#include "IdiomList.h"
#include "QuestionRow.h"

#include <string>
#include <vector>

namespace Quillfen::Content {

// One row of the meaning table: an idiom that stands on a board and what it means.
struct MeaningRow {
    int Id = 0;
    std::string Idiom;
    std::string Meaning;
};

class QuestionTable {
public:
    static std::string Write(const std::vector<QuestionRow>& rows);

    // A row for every idiom the boards name, in the order the tables first name them, Ids from 1.
    // An idiom the list gives no meaning is left out and named in `missing`.
    static std::vector<MeaningRow> MeaningsOf(const std::vector<const std::vector<QuestionRow>*>& tables,
                                              const IdiomList& idioms, std::vector<std::string>& missing);
    static std::string WriteMeanings(const std::vector<MeaningRow>& rows);
};

}  // namespace Quillfen::Content
