// Writes question rows as a table file, and the meaning table of the idioms they spell: a JSON
// array with one row object a line, keys in the order the game's row class declares them, so that
// regenerated files diff line by line.
#pragma once

#include "IdiomList.h"
#include "QuestionRow.h"
#include "ReadingList.h"

#include <string>
#include <vector>

namespace Quillfen::Content {

// One row of the meaning table: an idiom that stands on a board, what it means and how it reads.
struct MeaningRow {
    int Id = 0;
    std::string Idiom;
    std::string Meaning;
    std::string Reading;   // a syllable of pinyin with its tone mark a character, apart by spaces
};

class QuestionTable {
public:
    static std::string Write(const std::vector<QuestionRow>& rows);

    // A row for every idiom the boards name, in the order the tables first name them, Ids from 1.
    // An idiom the list gives no meaning is left out and named in `missing`; one whose reading
    // lacks a character is written without a reading and named with it in `unread` ("苗 in 拔苗助长").
    static std::vector<MeaningRow> MeaningsOf(const std::vector<const std::vector<QuestionRow>*>& tables,
                                              const IdiomList& idioms, const ReadingList& readings,
                                              std::vector<std::string>& missing, std::vector<std::string>& unread);
    static std::string WriteMeanings(const std::vector<MeaningRow>& rows);
};

}  // namespace Quillfen::Content
