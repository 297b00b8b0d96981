// A row of "TableBeauty": one beauty of the beauty track, with her picture name and description.
#pragma once

#include "data/TableColumn.h"
#include "data/TableDataItemBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Quillfen {

struct BeautyTableDataItem : TableDataItemBase {
    std::string Name;
    std::string Alias;                  // picture name under the folder "beauty"
    std::vector<std::string> Chat;
    std::string Des;                    // shown on the beauty's info screen
    std::int32_t AwardMin = 0;
    std::int32_t AwardMax = 0;

    static constexpr std::string_view FullName = "Quillfen.BeautyTableDataItem";
    static constexpr std::string_view TableName = "TableBeauty";   // the file, TableDatas/TableBeauty.json
    static constexpr auto Columns() {
        using B = BeautyTableDataItem;
        return std::tuple{TableColumn{"Id", &B::Id},     TableColumn{"Name", &B::Name},
                          TableColumn{"Alias", &B::Alias}, TableColumn{"Chat", &B::Chat},
                          TableColumn{"Des", &B::Des},   TableColumn{"AwardMin", &B::AwardMin},
                          TableColumn{"AwardMax", &B::AwardMax}};
    }
};

} // namespace Quillfen
