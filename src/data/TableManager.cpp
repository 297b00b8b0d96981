/*
 * Keeps table configs and loaded tables in one shared State, both keyed by the type_index of the
 * row class, and fills the second map from resource files or asset bundles. A load starts in
 * BeginLoad, fetches the text either across frames (LoadTableAs) or at once (LoadTableSyncAs), and
 * ends in FinishLoad, which parses it through a function pointer made for the row class and stores
 * the result. A table must be registered before it is loaded. Failed loads end in a log line,
 * while ConfigOf and the Throw helpers raise errors.
 */
#include "data/TableManager.h"

#include "data/AssetBundle.h"
#include "data/AssetBundleManager.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "foundation/ArgumentError.h"
#include "foundation/InvalidOperationError.h"
#include "foundation/ZLog.h"

#include <utility>

namespace Quillfen {

namespace {

struct State {
    std::unordered_map<std::type_index, TableConfigObject> configs;
    // Both callers of Store pass a dictionary that is not null, so an entry here means the table
    // is loaded; Find and the two contains checks rely on that.
    std::unordered_map<std::type_index, std::unique_ptr<TableDictBase>> s_dataDict;
};

State& S() { return Engine::ResetRegistry::Static<State>(&TableManager::ResetForTest); }

void BundleMissing(const TableConfigObject& config) {
    ZLog::E(TableManager::TAG, "request assetbundle  == null; tableName=" + config.TableName);
}

} // namespace

std::unordered_map<std::type_index, TableConfigObject>& TableManager::TableConfigs() { return S().configs; }

// S() hands this function to the reset registry. It empties the maps but keeps the State, so the
// map reference from TableConfigs still holds, while references to single configs or dictionaries
// do not.
void TableManager::ResetForTest() {
    State& s = S();
    s.configs.clear();
    s.s_dataDict.clear();
}

const TableDictBase* TableManager::Find(std::type_index type) {
    const auto& data = S().s_dataDict;
    const auto it = data.find(type);
    return it == data.end() ? nullptr : it->second.get();
}

// Assigning over an existing entry destroys the old dictionary. A pointer or reference to it, got
// earlier through Find or GetTableDict, must not be used after that.
void TableManager::Store(std::type_index type, std::unique_ptr<TableDictBase> dict) {
    S().s_dataDict[type] = std::move(dict);
}

const TableConfigObject& TableManager::ConfigOf(std::type_index type, std::string_view fullName) {
    const auto& configs = S().configs;
    const auto it = configs.find(type);
    if (it == configs.end())
        throw InvalidOperationError("TableManager: " + std::string(fullName) +
                                    " is not registered; register it with TableHelper::AddTableConfig first");
    return it->second;
}

void TableManager::ThrowNotLoaded(std::string_view fullName) {
    throw InvalidOperationError("TableManager::GetTableDict: table " + std::string(fullName) +
                                " is not loaded; load it with TableManager::LoadTable before reading it");
}

void TableManager::ThrowBadRows(std::string_view fullName, const std::string& error) {
    throw ArgumentError("TableManager::CacheTable<" + std::string(fullName) + ">: " + error +
                            "; give every row its own Id",
                        "list");
}

// Null means "stop" both for an unregistered table and for one already loaded. Nothing is reserved
// here, so two overlapping loads of one table can both pass; FinishLoad checks again for that
// reason.
const TableConfigObject* TableManager::BeginLoad(std::type_index type, std::string_view fullName) {
    State& s = S();
    const auto it = s.configs.find(type);
    if (it == s.configs.end()) {
        ZLog::E(TAG, "config not contained" + std::string(fullName));
        return nullptr;
    }
    if (s.s_dataDict.contains(type)) {
        ZLog::D(TAG, "table already added: " + std::string(fullName));
        return nullptr;
    }
    return &it->second;
}

void TableManager::FinishLoad(std::type_index type, std::string_view fullName, const TableConfigObject& config,
                              const Engine::ResourceResult& text, Parser parse) {
    if (!text) {
        // A bundle that could not be had was logged already; a missing file is logged here.
        if (!text.error.empty()) ZLog::E(TAG, "table " + config.TableName + " not loaded: " + text.error);
        return;
    }
    if (S().s_dataDict.contains(type)) {   // another load of the same table finished first
        ZLog::D(TAG, "table already added: " + std::string(fullName));
        return;
    }
    std::string error;
    // On failure the error holds either the reader's reason or the one from building the
    // dictionary, such as repeated Ids. Store runs only after both steps succeed, so no partly
    // read table becomes visible.
    std::unique_ptr<TableDictBase> dict = parse(text.Bytes(), error);
    if (!dict) {
        // The parser checked the mapped text for UTF-8; text that is not is told as a read tells it.
        if (const Engine::ResourceResult checked = Engine::Resources::CheckedText(text); !checked) {
            ZLog::E(TAG, "table " + config.TableName + " not loaded: " + checked.error);
            return;
        }
        ZLog::E(TAG, "table " + config.TableName + " not loaded: " + text.file.string() + ": " + error);
        return;
    }
    Store(type, std::move(dict));
}

// The coroutine frame copies the parameters, but fullName is only a view: its characters must
// outlive the whole load, as T::FullName must for LoadTable.
Engine::Routine TableManager::LoadTableAs(std::type_index type, std::string_view fullName, Parser parse) {
    const TableConfigObject* found = BeginLoad(type, fullName);
    if (!found) co_return;
    const TableConfigObject config = *found;   // the registry may change while this routine waits

    std::shared_ptr<Engine::ResourceRequest> request;
    if (config.BundleName.empty()) {
        request = Engine::Resources::LoadAsync(Engine::Resources::Join(config.Url, config.TableName),
                                               Engine::ResourceKind::MappedText);
    } else {
        const std::string bundleUrl = AssetBundleManager::BundleUrl(config.Url, config.BundleName);
        std::shared_ptr<AssetBundle> bundle = AssetBundleManager::GetAssetBundle(bundleUrl);
        if (!bundle) {
            co_await AssetBundleManager::DownloadAssetBundle(bundleUrl);
            // The bundle is looked up again because the download's outcome is judged only by
            // whether the manager now has the bundle.
            bundle = AssetBundleManager::GetAssetBundle(bundleUrl);
        }
        if (!bundle) {
            BundleMissing(config);
            co_return;
        }
        request = bundle->LoadAssetAsync(config.TableName, Engine::ResourceKind::MappedText);
    }
    // A plain frame loop: GCC 12 may destroy a capturing lambda inside a co_await expression twice.
    while (!request->IsDone()) co_await Engine::NextFrame{};
    FinishLoad(type, fullName, config, request->Result(), parse);
}

void TableManager::LoadTableSyncAs(std::type_index type, std::string_view fullName, Parser parse) {
    const TableConfigObject* found = BeginLoad(type, fullName);
    if (!found) return;
    // This function never suspends, so it keeps a reference instead of the copy LoadTableAs makes;
    // nothing called below may erase the registry entry.
    const TableConfigObject& config = *found;
    if (config.BundleName.empty()) {
        FinishLoad(type, fullName, config,
                   Engine::Resources::Load(Engine::Resources::Join(config.Url, config.TableName),
                                           Engine::ResourceKind::MappedText),
                   parse);
        return;
    }
    const std::string bundleUrl = AssetBundleManager::BundleUrl(config.Url, config.BundleName);
    std::shared_ptr<AssetBundle> bundle = AssetBundleManager::GetAssetBundle(bundleUrl);
    if (!bundle) {
        AssetBundleManager::DownloadAssetBundleSync(bundleUrl);
        bundle = AssetBundleManager::GetAssetBundle(bundleUrl);
    }
    if (!bundle) {
        BundleMissing(config);
        return;
    }
    FinishLoad(type, fullName, config, bundle->LoadAsset(config.TableName, Engine::ResourceKind::MappedText), parse);
}

} // namespace Quillfen
