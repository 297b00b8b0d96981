// A row of "TableHelp": the title and text of one help dialog, asked for by its help id.
#pragma once

#include "data/TableColumn.h"
#include "data/TableDataItemBase.h"

#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct HelpTableDataItem : TableDataItemBase {
    std::string Title;
    std::string Content;

    static constexpr std::string_view FullName = "Quillfen.HelpTableDataItem";
    static constexpr std::string_view TableName = "TableHelp";   // the file, TableDatas/TableHelp.json
    static constexpr auto Columns() {
        using H = HelpTableDataItem;
        return std::tuple{TableColumn{"Id", &H::Id}, TableColumn{"Title", &H::Title},
                          TableColumn{"Content", &H::Content}};
    }
};

} // namespace Quillfen
