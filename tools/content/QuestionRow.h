// One row of the main or the alternative question table, as the generator makes it and the
// game reads it: the cells (Posx, Posy, Word), the blanks (Answer), the idioms spelled and the
// decoys (Decoy): characters the harder tray offers beside the blanks' own, standing on no cell.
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
    std::vector<std::string> Decoy;
};

}  // namespace Quillfen::Content
