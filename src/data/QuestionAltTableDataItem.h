// A row of "TableQuestionAlt": a board that replaces the level's board after too many wrong
// placements. Its Id is positive; 0 means no alternative question is in play.
#pragma once

#include "data/QuestionTableDataItem.h"

#include <string_view>

namespace Quillfen {

struct QuestionAltTableDataItem : QuestionTableDataItem {
    static constexpr std::string_view FullName = "Quillfen.QuestionAltTableDataItem";
    static constexpr std::string_view TableName = "TableQuestionAlt";   // the file, TableDatas/TableQuestionAlt.json
    static constexpr auto Columns() { return QuestionColumns(); }
};

} // namespace Quillfen
