// The one store the managers use, static as they name it: a cache of every record of the current
// player, written through to the local files (StorageManager, by the writer thread) and uploaded to
// the host as the cloud copy after every save. Which copy of a record it holds is decided by one
// RecordSync (storage/RecordSync.h: where each record lives and the rules). Main thread only.
#pragma once

#include "engine/WallClock.h"
#include "foundation/IRecordStore.h"
#include "foundation/RecordField.h"
#include "foundation/SharedEvent.h"
#include "storage/CloudStorage.h"
#include "storage/SaveFailure.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace Quillfen {

class StorageHelper {
public:
    StorageHelper() = delete;

    static constexpr std::string_view TAG = "ZZ[StorageHelper]";
    static constexpr Engine::Ticks s_lastSaveTicks = 0;   // never moves: every save uploads
    static constexpr float s_saveIntervalSec = 30;

    static constexpr std::string_view DefaultUserId = "user1";

    // Published after a cloud download replaced the cache; managers then take their record from it.
    // Also published when another player's records replaced the cache: IsPlayerChange() is true
    // meanwhile, and a manager whose key the cache lacks starts from its new-player record.
    class DownloadStorageEvent final : public SharedEvent<DownloadStorageEvent> {};
    // Published when saving fails for a cause not announced since saving last worked; the cause
    // is LastSaveFailure(). Published inside the failing save: a handler shows its notice later.
    class SaveFailedEvent final : public SharedEvent<SaveFailedEvent> {};

    // Whose records these are: the id every record and file is filed under (UserManager presents it).
    // Missing (nullopt) and empty are different: a missing id keeps records in the cache only.
    static const std::optional<std::string>& UserID();
    static void SetUserID(std::optional<std::string> userId);
    static bool IsPlayerChange();

    template <class T>
    static void Save(const std::string& key, const T& data);
    template <class T>
    [[nodiscard]] static std::optional<T> Load(const std::string& key);            // cache first, then the local file
    template <class T>
    static std::optional<T> GetCacheData(const std::string& key);    // the cache only
    // The same for a caller that reads the JSON itself; read throws when the record does not fit.
    [[nodiscard]] static bool LoadWith(const std::string& key, const RecordReader& read);
    static bool GetCacheDataWith(const std::string& key, const RecordReader& read);

    static void SaveJson(const std::string& key, std::string json);

    // While one lives, saves fill the cache at once but reach the disk together, as one commit
    // (storage/RecordCommit.h), when the outermost one ends; the host then gets one upload of
    // them. A save together never leaves some of its records on disk without the others.
    class SaveTogether {
    public:
        SaveTogether();
        ~SaveTogether();   // commits; a failure is logged and told as a save's is, never thrown
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };
    static std::string GetCacheDataJson();                  // the cloud envelope: {"key":"<record JSON>",...}
    static void UpdateServerStorageData(const std::string& data);
    static void Clear(const std::string& key);              // the local file goes; cache and cloud stay
    // The host's answer to the oldest upload still waiting for one; acknowledged: it keeps its copy.
    static void OnUploadAnswered(bool acknowledged);
    static const std::set<std::string>& Unacknowledged();   // keys saved here and not yet acknowledged
    static const std::set<std::string>& Unsaved();          // keys whose latest record is not on disk yet
    static std::optional<SaveFailure> LastSaveFailure();

    static const std::map<std::string, std::string>& Cache();
    static void SetCloudStorage(std::shared_ptr<CloudStorage> cloud);   // null: the logging stand-in
    static CloudStorage& Cloud();
    static void ResetForTest();   // as at a new start of the program: the player id stays

private:
    static std::string Dump(const nlohmann::ordered_json& json);
};

template <class T>
void StorageHelper::Save(const std::string& key, const T& data) {
    if constexpr (StoredRecord<T>) SaveJson(key, RecordText(data));
    else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) SaveJson(key, Dump(data));
    else SaveJson(key, Dump(nlohmann::ordered_json(data)));
}

template <class T>
std::optional<T> StorageHelper::Load(const std::string& key) {
    std::optional<T> record;
    if (!LoadWith(key, [&](const nlohmann::ordered_json& j) { record = j.template get<T>(); })) return std::nullopt;
    return record;
}

template <class T>
std::optional<T> StorageHelper::GetCacheData(const std::string& key) {
    std::optional<T> record;
    GetCacheDataWith(key, [&](const nlohmann::ordered_json& j) { record = j.template get<T>(); });
    return record;
}

} // namespace Quillfen
