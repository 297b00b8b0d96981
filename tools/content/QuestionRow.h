// One row of the main or the alternative question table, as the generator makes it and the
// game reads it: the cells (Posx, Posy, Word), the blanks (Answer) and the idioms spelled.
#pragma once

#include <string>
#include <vector>

namespace Quillfen::Content {

struct QuestionRow {
    int Id = 0;
    std::vector<std::string> Idiom;
    std::vector<int> Posx;
    std::vector<int> Posy;
    std::vector<std::string> Word;
    std::vector<int> Answer;
};

}  // namespace Quillfen::Content
