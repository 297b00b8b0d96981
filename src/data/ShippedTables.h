// The eight tables the game ships, in the order it registers and loads them: the one list that
// TableHelper and the content checker (tools/content) both read. Each row class names its own
// file (TableName) and declares its columns (TableColumn.h).
#pragma once

#include "data/BeautyTableDataItem.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/IdiomMeaningTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionDailyTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/UpgradeTableDataItem.h"

#include <array>
#include <cstddef>

namespace Quillfen {

template <class... Rows>
struct TableList {
    static constexpr std::size_t Count = sizeof...(Rows);
    // Calls f.template operator()<Row>() for each row class, in order.
    template <class F>
    static void ForEach(F&& f) {
        (f.template operator()<Rows>(), ...);
    }
    // What f.template operator()<Row>() gives for each row class, in order.
    template <class F>
    static constexpr auto Map(F&& f) {
        return std::array{f.template operator()<Rows>()...};
    }
};

using ShippedTables = TableList<QuestionMainTableDataItem, QuestionAltTableDataItem, UpgradeTableDataItem,
                                BeautyTableDataItem, GlobalTableDataItem, HelpTableDataItem, IdiomMeaningTableDataItem,
                                QuestionDailyTableDataItem>;

} // namespace Quillfen
