// A row of "TableUpgrade": one step of an upgrade track (1 rank, 2 house, 3 beauty), unlocked by
// winning level Mission (0: from the start); Level is its place in its track.
#pragma once

#include "data/TableColumn.h"
#include "data/TableDataItemBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct UpgradeTableDataItem : TableDataItemBase {
    std::int32_t UpgradeType = 0;
    std::string Name;
    std::string Alias;                  // picture name within the track's sprite folder
    std::int32_t Level = 0;
    std::int32_t Mission = 0;

    static constexpr std::string_view FullName = "Quillfen.UpgradeTableDataItem";
    static constexpr std::string_view TableName = "TableUpgrade";   // the file, TableDatas/TableUpgrade.json
    static constexpr auto Columns() {
        using U = UpgradeTableDataItem;
        return std::tuple{TableColumn{"Id", &U::Id},       TableColumn{"UpgradeType", &U::UpgradeType},
                          TableColumn{"Name", &U::Name},   TableColumn{"Alias", &U::Alias},
                          TableColumn{"Level", &U::Level}, TableColumn{"Mission", &U::Mission}};
    }
};

} // namespace Quillfen
