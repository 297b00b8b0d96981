// The one store the managers use: an in-memory cache of every record's JSON text, written through
// to the user's local file at every save, with the whole cache uploaded as the cloud copy after
// it. A cloud download replaces the cache whole. The first time a user's records are touched, the
// cache takes in that user's local files, so that an upload never lacks a record this device has.
// A record that cannot be read is logged, its file set aside, and treated as never stored.
// Main thread only.
#pragma once

#include "engine/WallClock.h"
#include "foundation/SharedEvent.h"
#include "storage/CloudStorage.h"

#include <nlohmann/json.hpp>

#include <exception>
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
    enum class ParseOutcome { Record, Nothing, Unreadable };

    static std::optional<StoredText> LoadText(const std::string& key);
    static std::optional<StoredText> CachedText(const std::string& key);
    static void ReportUnreadable(const std::string& key, Origin origin, std::string_view reason);
    static std::string Dump(const nlohmann::ordered_json& json);

    template <class T>
    static ParseOutcome Parse(const std::string& key, const StoredText& stored, std::optional<T>& out);
    template <class T, class Fetch>
    static std::optional<T> Resolve(const std::string& key, Fetch fetch);
};

template <class T>
void StorageHelper::Save(const std::string& key, const T& data) {
    SaveJson(key, Dump(nlohmann::ordered_json(data)));
}

template <class T>
std::optional<T> StorageHelper::Load(const std::string& key) {
    return Resolve<T>(key, &StorageHelper::LoadText);
}

template <class T>
std::optional<T> StorageHelper::GetCacheData(const std::string& key) {
    return Resolve<T>(key, &StorageHelper::CachedText);
}

template <class T>
StorageHelper::ParseOutcome StorageHelper::Parse(const std::string& key, const StoredText& stored,
                                                 std::optional<T>& out) {
    try {
        if (stored.text.find_first_not_of(" \t\r\n") == std::string::npos) {
            ReportUnreadable(key, stored.origin, "empty text");
            return ParseOutcome::Unreadable;
        }
        const auto json = nlohmann::ordered_json::parse(stored.text);
        if (json.is_null()) return ParseOutcome::Nothing;
        if (!json.is_object()) {   // every record is written as an object
            ReportUnreadable(key, stored.origin, std::string("a JSON ") + json.type_name() + ", not an object");
            return ParseOutcome::Unreadable;
        }
        out = json.template get<T>();
        return ParseOutcome::Record;
    } catch (const std::exception& error) {
        ReportUnreadable(key, stored.origin, error.what());
        return ParseOutcome::Unreadable;
    }
}

// Each unreadable text is removed from where it came from (the cache entry dropped, the file set
// aside), so the next try reads the next source and the loop ends after at most three.
template <class T, class Fetch>
std::optional<T> StorageHelper::Resolve(const std::string& key, Fetch fetch) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<StoredText> stored = fetch(key);
        if (!stored) return std::nullopt;
        std::optional<T> record;
        if (Parse<T>(key, *stored, record) != ParseOutcome::Unreadable) return record;
    }
    return std::nullopt;
}

} // namespace Quillfen
