// Writes question rows as a table file: a JSON array with one row object a line, keys in the
// order the game's row class declares them, so that regenerated files diff line by line.
#pragma once

#include "QuestionRow.h"

#include <string>
#include <vector>

namespace Quillfen::Content {

class QuestionTable {
public:
    static std::string Write(const std::vector<QuestionRow>& rows);
};

}  // namespace Quillfen::Content
