// A row of "TableIdiomMeaning": what one idiom of the boards means and how it reads, shown after a
// win and in the collection of idioms won.
#pragma once

#include "data/TableColumn.h"
#include "data/TableDataItemBase.h"

#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen {

struct IdiomMeaningTableDataItem : TableDataItemBase {
    std::string Idiom;     // the main form, as the question rows' Idiom lists name it
    std::string Meaning;   // a short explanation in plain modern Chinese
    std::string Reading;   // pinyin with tone marks, a syllable a character, apart by spaces; empty in older tables

    static constexpr std::string_view FullName = "Quillfen.IdiomMeaningTableDataItem";
    static constexpr std::string_view TableName = "TableIdiomMeaning";   // the file, TableDatas/TableIdiomMeaning.json
    static constexpr auto Columns() {
        using M = IdiomMeaningTableDataItem;
        return std::tuple{TableColumn{"Id", &M::Id}, TableColumn{"Idiom", &M::Idiom, Required},
                          TableColumn{"Meaning", &M::Meaning, Required}, TableColumn{"Reading", &M::Reading}};
    }
};

} // namespace Quillfen
