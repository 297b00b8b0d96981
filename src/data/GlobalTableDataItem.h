// A row of "TableGlobal": one tuning parameter by name, its value as text. GlobalParamManager
// reads them; Id is only a row number.
#pragma once

#include "data/TableColumn.h"
#include "data/TableDataItemBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct GlobalTableDataItem : TableDataItemBase {
    std::string Key;                    // the parameter's name, unique in the table
    std::string Describe;               // for the content authors
    std::optional<std::string> Value;   // the value as text; absent reads as 0

    static constexpr std::string_view FullName = "Quillfen.GlobalTableDataItem";
    static constexpr std::string_view TableName = "TableGlobal";   // the file, TableDatas/TableGlobal.json
    static constexpr auto Columns() {
        using G = GlobalTableDataItem;
        return std::tuple{TableColumn{"Id", &G::Id}, TableColumn{"Key", &G::Key},
                          TableColumn{"Describe", &G::Describe}, TableColumn{"Value", &G::Value}};
    }
};

} // namespace Quillfen
