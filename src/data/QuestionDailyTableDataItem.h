// A row of "TableQuestionDaily": the board of one day, numbered 1 to N; day d since the first
// daily date plays row d modulo N + 1 (game/DailyDate.h).
#pragma once

#include "data/QuestionTableDataItem.h"

#include <string_view>

namespace Quillfen {

struct QuestionDailyTableDataItem : QuestionTableDataItem {
    static constexpr std::string_view FullName = "Quillfen.QuestionDailyTableDataItem";
    static constexpr std::string_view TableName = "TableQuestionDaily";   // the file, TableDatas/TableQuestionDaily.json
    static constexpr auto Columns() { return QuestionColumns(); }
};

} // namespace Quillfen
