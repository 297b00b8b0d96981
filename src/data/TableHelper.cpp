/*
 * Ties each row class to the name and folder of its table, then has TableManager load them by
 * class. InitTableConfigs has to run before either loader, since a class without a config is only
 * logged and skipped. Both loaders go on to the next table when one fails.
 */
#include "data/TableHelper.h"

#include "data/BeautyTableDataItem.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/IdiomMeaningTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/UpgradeTableDataItem.h"

namespace Quillfen {

// Call it once per registry: a second call throws at its first line, as that class is registered
// by then. The empty bundle name sends the load to Resources, under "TableDatas", instead of to an
// asset bundle.
void TableHelper::InitTableConfigs() {
    AddTableConfig<QuestionMainTableDataItem>("TableQuestionMain", "TableDatas", "");
    AddTableConfig<QuestionAltTableDataItem>("TableQuestionAlt", "TableDatas", "");
    AddTableConfig<UpgradeTableDataItem>("TableUpgrade", "TableDatas", "");
    AddTableConfig<BeautyTableDataItem>("TableBeauty", "TableDatas", "");
    AddTableConfig<GlobalTableDataItem>("TableGlobal", "TableDatas", "");
    AddTableConfig<HelpTableDataItem>("TableHelp", "TableDatas", "");
    AddTableConfig<IdiomMeaningTableDataItem>("TableIdiomMeaning", "TableDatas", "");
}

Engine::Routine TableHelper::LoadAllTables() {
    co_await TableManager::LoadTable<QuestionMainTableDataItem>();
    co_await TableManager::LoadTable<QuestionAltTableDataItem>();
    co_await TableManager::LoadTable<UpgradeTableDataItem>();
    co_await TableManager::LoadTable<BeautyTableDataItem>();
    co_await TableManager::LoadTable<GlobalTableDataItem>();
    co_await TableManager::LoadTable<HelpTableDataItem>();
    co_await TableManager::LoadTable<IdiomMeaningTableDataItem>();
}

// Tables that are already loaded are logged and skipped, not read again.
void TableHelper::LoadAllTablesSync() {
    TableManager::LoadTableSync<QuestionMainTableDataItem>();
    TableManager::LoadTableSync<QuestionAltTableDataItem>();
    TableManager::LoadTableSync<UpgradeTableDataItem>();
    TableManager::LoadTableSync<BeautyTableDataItem>();
    TableManager::LoadTableSync<GlobalTableDataItem>();
    TableManager::LoadTableSync<HelpTableDataItem>();
    TableManager::LoadTableSync<IdiomMeaningTableDataItem>();
}

} // namespace Quillfen
