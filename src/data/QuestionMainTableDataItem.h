// A row of "TableQuestionMain": the board of a level, numbered 1 to N.
#pragma once

#include "data/QuestionTableDataItem.h"

#include <string_view>

namespace Quillfen {

struct QuestionMainTableDataItem : QuestionTableDataItem {
    static constexpr std::string_view FullName = "Quillfen.QuestionMainTableDataItem";
    static constexpr std::string_view TableName = "TableQuestionMain";   // the file, TableDatas/TableQuestionMain.json
    static constexpr auto Columns() { return QuestionColumns(); }
};

} // namespace Quillfen
