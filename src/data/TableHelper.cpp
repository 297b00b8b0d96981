/*
 * Expands the one list of row classes into registrations and loads, so both follow its order.
 */
#include "data/TableHelper.h"

#include "data/ShippedTables.h"

namespace Quillfen {

void TableHelper::InitTableConfigs() {
    ShippedTables::ForEach([]<class T>() { AddTableConfig<T>(std::string(T::TableName), "TableDatas", ""); });
}

Engine::Routine TableHelper::LoadAllTables() {
    // A co_await inside the lambda would belong to the lambda, so the loaders are gathered as
    // function pointers first.
    for (Engine::Routine (*load)() : ShippedTables::Map([]<class T>() { return &TableManager::LoadTable<T>; }))
        co_await load();
}

void TableHelper::LoadAllTablesSync() {
    ShippedTables::ForEach([]<class T>() { TableManager::LoadTableSync<T>(); });
}

} // namespace Quillfen
