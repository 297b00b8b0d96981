// The one store the managers use. Where a record or a cloud copy lives:
//   cache        S().data in StorageHelper.cpp: key -> record JSON text, for the current player only.
//   local files  <data folder>/Save/<user folder>/<key>, one record each (StorageManager), handed
//                at every save to the writer thread (StorageWriter, the latest bytes of a file win),
//                which writes a temporary ".<key>.<pid>.<random>.tmp", flushes it, renames it and
//                flushes the folder; a read sees what is queued. The next start removes the temporaries of that pattern (and
//                the ".<key>.tmp" of earlier copies), nothing else. Save/ and the user folder must
//                be real folders (a link there is refused); a record is read only when it is a
//                regular file of at most 1 MiB, anything else there is set aside unread.
//   bookkeeping  <data folder>/Save/<user folder>/.unacknowledged (StorageManager): a JSON array of
//                the keys saved here since the host last acknowledged an upload of them.
//   together     saves made inside a SaveTogether (a level's win) go to the writer as one commit:
//                <user folder>/.commit, a journal naming their temporaries, makes them all or none
//                reach their records after a crash; the next start completes one it finds
//                (RecordCommit) before it removes stray temporaries.
//   envelope     GetCacheDataJson(): {"<key>":"<record JSON text>",...}, the whole cache.
//   upload       after every save, the envelope to CloudStorage::SaveUserData (host/KoSdkCloudStorage
//                -> KoSdkMgr::SaveUserData); the host's OnSaveUserData answer reaches OnUploadAnswered.
//   download     KoSdkMgr::OnLoadUserData -> UpdateServerStorageData(envelope).
//   local host   <data folder>/host-local.json {"user_id","coin","cloud": envelope} (host/LocalHost).
//
// Rules. Every save writes the local file and uploads the cache. A download makes the cloud copy
// the cache, except that a record saved here that the host has not acknowledged, by an earlier
// run or since this run's first download, keeps this device's file, and a record the cloud copy lacks is taken from this player's folder;
// what the device added goes up again. A host that never acknowledges thus never has a record
// this device saved in an earlier run replaced by its copy; a new device has no such record. The first time a player's records are touched, the cache takes in
// that player's files; when the player id changes, the cache holds the new player's files only
// and DownloadStorageEvent goes out with IsPlayerChange() true. A record that cannot be read is
// logged, its file set aside, and treated as never stored; a file that exists but cannot be read
// at all is kept as it is: no save of that run writes over it.
// A save that cannot reach the disk (full, read-only, no real folder) keeps the record in the
// cache and in the upload; the writer's answer comes a frame later, and from then on the key is
// written again with every save until a write of it reaches the disk. SaveFailedEvent tells the
// screens once per cause until saving works again.
// Reading rule, the same for every record (foundation/RecordField.h), field by field: a whole
// number outside its field's range (or its type's) takes that field's default with a warning
// naming the key, a map entry out of range is left out, and the record's other fields stay, so
// one bad count never costs the others. A value of the wrong type (text, true or null for a
// number, a fraction) means the text is not a record of its kind: a cached or cloud text then
// gives way to this device's file, a file is set aside and the manager starts from its default.
// Main thread only; the frame never waits for the disk.
#pragma once

#include "engine/WallClock.h"
#include "foundation/IRecordStore.h"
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
    static std::optional<T> Load(const std::string& key);            // cache first, then the local file
    template <class T>
    static std::optional<T> GetCacheData(const std::string& key);    // the cache only
    // The same for a caller that reads the JSON itself; read throws when the record does not fit.
    static bool LoadWith(const std::string& key, const RecordReader& read);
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
    enum class Origin { Cache, File };
    struct StoredText {
        std::string text;
        Origin origin;
    };
    using Fetch = std::optional<StoredText> (*)(const std::string& key);

    static std::optional<StoredText> LoadText(const std::string& key);
    static std::optional<StoredText> CachedText(const std::string& key);
    static bool Resolve(const std::string& key, Fetch fetch, const RecordReader& read);
    static void ReportUnreadable(const std::string& key, Origin origin, std::string_view reason);
    static std::string Dump(const nlohmann::ordered_json& json);
};

template <class T>
void StorageHelper::Save(const std::string& key, const T& data) {
    SaveJson(key, Dump(nlohmann::ordered_json(data)));
}

template <class T>
std::optional<T> StorageHelper::Load(const std::string& key) {
    std::optional<T> record;
    LoadWith(key, [&](const nlohmann::ordered_json& j) { record = j.template get<T>(); });
    return record;
}

template <class T>
std::optional<T> StorageHelper::GetCacheData(const std::string& key) {
    std::optional<T> record;
    GetCacheDataWith(key, [&](const nlohmann::ordered_json& j) { record = j.template get<T>(); });
    return record;
}

} // namespace Quillfen
