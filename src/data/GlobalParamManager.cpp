/*
 * Builds the one parameter object on first use and fills it from the global table: rows are
 * indexed by key, then each declared parameter is looked up, parsed and stored. Whatever cannot be
 * read stays at the array's initial 0. After ResetForTest the next Instance() builds the object
 * anew.
 */
#include "data/GlobalParamManager.h"

#include "data/GlobalTableDataItem.h"
#include "data/TableManager.h"
#include "engine/ResetRegistry.h"
#include "foundation/ZLog.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Quillfen {

namespace {

std::unique_ptr<GlobalParamManager>& s_instance() {
    static std::unique_ptr<GlobalParamManager> instance;
    return instance;
}

} // namespace

GlobalParamManager& GlobalParamManager::Instance() {
    auto& instance = s_instance();
    if (!instance) {
        // Being static, this registers the reset once, however often the instance is rebuilt.
        static const Engine::ResetRegistry::Entry reset(&GlobalParamManager::ResetForTest);
        instance.reset(new GlobalParamManager());
    }
    return *instance;
}

void GlobalParamManager::ResetForTest() { s_instance().reset(); }

GlobalParamManager::GlobalParamManager() {
    if (!TableManager::IsTableLoaded<GlobalTableDataItem>()) {
        ZLog::E(TAG, "global table not loaded; every parameter reads 0");
        return;
    }
    std::unordered_map<std::string, const GlobalTableDataItem*> byKey;
    for (const GlobalTableDataItem& row : TableManager::GetTableDict<GlobalTableDataItem>()) {
        // emplace refuses a second row with the same key, so the first one in table order counts.
        if (!byKey.emplace(row.Key, &row).second)
            ZLog::E(TAG, "key " + row.Key + " is given twice; row Id " + std::to_string(row.Id) + " ignored");
    }
    for (const GlobalParamDeclaration& param : kGlobalParams) {
        const std::string key(param.key);
        const auto it = byKey.find(key);
        if (it == byKey.end()) {
            ZLog::E(TAG, "key " + key + " is missing; it reads 0");
            continue;
        }
        const std::optional<std::string>& value = it->second->Value;
        if (!value) continue;   // a row without a value reads 0
        // The text " 12 " parses to 12, while "1.5" or an empty text is refused.
        if (const std::optional<std::int32_t> number = ParseGlobalValue(*value)) {
            Set(param.param, *number);
        } else {
            ZLog::E(TAG, "key " + key + ": value \"" + *value + "\" is not an integer; it reads 0");
        }
    }
}

} // namespace Quillfen
