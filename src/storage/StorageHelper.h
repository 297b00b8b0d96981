// The one store the managers use: an in-memory cache of every record's JSON text, written through
// to the user's local file at every save, with the whole cache uploaded as the cloud copy after
// it. A cloud download replaces the cache whole. The first time a user's records are touched, the
// cache takes in that user's local files, so that an upload never lacks a record this device has.
// A record that cannot be read is logged, its file set aside, and treated as never stored.
// Reading rule, the same for every record (foundation/RecordField.h): a record is taken whole or not
// at all. One bad field (wrong type, fraction, out of range) makes the whole text unreadable: a
// cached or cloud text then gives way to this device's file, a file is set aside and the manager
// starts from its default. No field is ever silently replaced by its default.
// Main thread only.
#pragma once

#include "engine/WallClock.h"
#include "foundation/IRecordStore.h"
#include "foundation/SharedEvent.h"
#include "storage/CloudStorage.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class StorageHelper {
public:
    StorageHelper() = delete;

    static constexpr std::string_view TAG = "ZZ[StorageHelper]";
    static constexpr Engine::Ticks s_lastSaveTicks = 0;   // never moves: every save uploads
    static constexpr float s_saveIntervalSec = 30;

    // Published after a cloud download replaced the cache; managers then take their record from it.
    class DownloadStorageEvent final : public SharedEvent<DownloadStorageEvent> {};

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
    static std::string GetCacheDataJson();                  // the cloud envelope: {"key":"<record JSON>",...}
    static void UpdateServerStorageData(const std::string& data);
    static void Clear(const std::string& key);              // the local file goes; cache and cloud stay

    static const std::map<std::string, std::string>& Cache();
    static void SetCloudStorage(std::shared_ptr<CloudStorage> cloud);   // null: the logging stand-in
    static CloudStorage& Cloud();
    static void ResetForTest();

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
