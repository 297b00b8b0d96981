#include "storage/StorageHelper.h"

#include "engine/JsonDepth.h"
#include "engine/ResetRegistry.h"
#include "foundation/ZLog.h"
#include "host/UserManager.h"
#include "storage/LocalStorageKeys.h"
#include "storage/LoggingCloudStorage.h"
#include "storage/StorageManager.h"

#include <set>

namespace Quillfen {

namespace {
struct State {
    std::map<std::string, std::string> data;          // the cache: key -> record JSON text
    std::set<std::string> fileBacked;                  // keys whose text came unchanged from the local file
    std::optional<std::string> filledUser;             // whose local files are in the cache
    std::shared_ptr<CloudStorage> cloud = std::make_shared<LoggingCloudStorage>();
};

State& S() {
    static State state;
    static const bool registered = [] {
        Engine::ResetRegistry::Add(&state, &StorageHelper::ResetForTest);
        return true;
    }();
    (void)registered;
    return state;
}

// Why a stored text cannot be a record at all, or nothing when it is JSON.
std::optional<std::string> NotJson(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "empty";
    if (std::optional<std::string> deep = Engine::JsonTooDeep(text)) return deep;
    if (!nlohmann::ordered_json::accept(text)) return "not JSON";
    return std::nullopt;
}

// Moves an unreadable record file aside (nothing is deleted) and says where it went.
void SetAsideLogged(const std::string& userId, const std::string& key) {
    try {
        if (auto aside = StorageManager::SetAside(userId, key))
            ZLog::E(StorageHelper::TAG, "Load " + key + ": unreadable file kept as " + aside->string());
    } catch (const std::exception& error) {
        ZLog::E(StorageHelper::TAG, "Load " + key + ": cannot set the unreadable file aside; " + error.what());
    }
}

// The local record of key as it stands on disk, if it is JSON at all; anything else is set aside.
std::optional<std::string> ReadLocalRecord(const std::string& userId, const std::string& key) {
    std::optional<std::string> text;
    try {
        text = StorageManager::LoadFromLocalFile(userId, key);
    } catch (const std::exception& error) {
        ZLog::E(StorageHelper::TAG, "Load " + key + ": cannot read the local file; " + error.what());
        return std::nullopt;
    }
    if (!text) return text;
    const std::optional<std::string> why = NotJson(*text);
    if (!why) return text;
    ZLog::E(StorageHelper::TAG, "Load " + key + ": the local file is not a JSON record (" + *why + ")");
    SetAsideLogged(userId, key);
    return std::nullopt;
}

void RestoreFromFile(const std::string& userId, const std::string& key) {
    State& s = S();
    if (std::optional<std::string> text = ReadLocalRecord(userId, key)) {
        s.data[key] = std::move(*text);
        s.fileBacked.insert(key);
    }
}

// Once per user: every record of this device that the cache lacks, so that uploads carry it.
void FillFromLocalFiles(const std::string& userId) {
    State& s = S();
    if (s.filledUser == userId) return;
    s.filledUser = userId;
    for (const std::string& key : LocalStorageKeys::All())
        if (!s.data.contains(key)) RestoreFromFile(userId, key);
}

bool HasUser(const std::optional<std::string>& userId) { return userId && !userId->empty(); }
} // namespace

void StorageHelper::SaveJson(const std::string& key, std::string json) {
    State& s = S();
    const std::optional<std::string>& userId = UserManager::UserID();
    if (HasUser(userId)) FillFromLocalFiles(*userId);
    s.data[key] = json;
    s.fileBacked.erase(key);
    if (!userId) return;

    try {
        StorageManager::Save(userId, key, json);
    } catch (const std::exception& error) {
        // The record stays in the cache and still goes up with the cloud copy.
        ZLog::E(TAG, "Save " + key + ": the local file was not written; " + error.what());
    }

    const float sinceLastUpload = static_cast<float>(Engine::Clock::Now() - s_lastSaveTicks);
    if (sinceLastUpload + s_saveIntervalSec * -10'000'000.0f > 0) {
        try {
            s.cloud->SaveUserData(GetCacheDataJson());
        } catch (const std::exception& error) {
            ZLog::E(TAG, "Save " + key + ": the cloud upload failed; " + error.what());
        }
    }
}

std::string StorageHelper::Dump(const nlohmann::ordered_json& json) {
    // Bad UTF-8 in a string becomes U+FFFD rather than losing the whole record.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string StorageHelper::GetCacheDataJson() {
    nlohmann::ordered_json envelope = nlohmann::ordered_json::object();
    for (const auto& [key, text] : S().data) envelope[key] = text;
    return Dump(envelope);
}

void StorageHelper::UpdateServerStorageData(const std::string& data) {
    std::map<std::string, std::string> cloud;
    try {
        const auto json = Engine::ParseOutsideJson<nlohmann::ordered_json>(data);
        if (json.is_null()) return;
        if (!json.is_object()) throw std::invalid_argument("not a JSON object but " + std::string(json.type_name()));
        cloud = json.get<std::map<std::string, std::string>>();
    } catch (const std::exception& error) {
        ZLog::E(TAG, std::string("UpdateServerStorageData: the cloud copy is not an object of record texts, "
                                 "the cache stays as it was; ") + error.what());
        return;
    }
    State& s = S();
    s.data = std::move(cloud);
    s.fileBacked.clear();
    s.filledUser = UserManager::UserID();   // the cloud copy stands for this user's records
    DownloadStorageEvent::NotifyEvent();
}

void StorageHelper::Clear(const std::string& key) {
    S().fileBacked.erase(key);
    try {
        StorageManager::ClearLocalDefault(UserManager::UserID(), key);
    } catch (const std::exception& error) {
        ZLog::E(TAG, "Clear " + key + ": " + error.what());
    }
}

std::optional<StorageHelper::StoredText> StorageHelper::LoadText(const std::string& key) {
    const std::optional<std::string>& userId = UserManager::UserID();
    if (!userId) return std::nullopt;
    if (HasUser(userId)) FillFromLocalFiles(*userId);
    if (std::optional<StoredText> cached = CachedText(key)) return cached;
    std::optional<std::string> text;
    try {
        text = StorageManager::LoadFromLocalFile(userId, key);
    } catch (const std::exception& error) {
        ZLog::E(TAG, "Load " + key + ": cannot read the local file; " + error.what());
    }
    if (!text) return std::nullopt;
    return StoredText{std::move(*text), Origin::File};
}

std::optional<StorageHelper::StoredText> StorageHelper::CachedText(const std::string& key) {
    State& s = S();
    auto it = s.data.find(key);
    if (it == s.data.end()) return std::nullopt;
    return StoredText{it->second, s.fileBacked.contains(key) ? Origin::File : Origin::Cache};
}

void StorageHelper::ReportUnreadable(const std::string& key, Origin origin, std::string_view reason) {
    State& s = S();
    const std::string where = origin == Origin::File ? "local file" : "cached (cloud or saved) record";
    ZLog::E(TAG, "Load " + key + ": the " + where + " does not fit its record (" + std::string(reason) +
                     "); going on as if none was stored");
    s.data.erase(key);
    s.fileBacked.erase(key);
    const std::optional<std::string>& userId = UserManager::UserID();
    if (!HasUser(userId)) return;
    if (origin == Origin::File) {
        SetAsideLogged(*userId, key);
    } else {
        RestoreFromFile(*userId, key);   // this device's own record takes the bad one's place
    }
}

bool StorageHelper::LoadWith(const std::string& key, const RecordReader& read) {
    return Resolve(key, &StorageHelper::LoadText, read);
}

bool StorageHelper::GetCacheDataWith(const std::string& key, const RecordReader& read) {
    return Resolve(key, &StorageHelper::CachedText, read);
}

// Each unreadable text is removed from where it came from (the cache entry dropped, the file set
// aside), so the next try reads the next source and the loop ends after at most three.
bool StorageHelper::Resolve(const std::string& key, Fetch fetch, const RecordReader& read) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<StoredText> stored = fetch(key);
        if (!stored) return false;
        try {
            if (stored->text.find_first_not_of(" \t\r\n") == std::string::npos)
                throw std::invalid_argument("empty text");
            const auto json = Engine::ParseOutsideJson<nlohmann::ordered_json>(stored->text);
            if (json.is_null()) return false;
            // every record is written as an object
            if (!json.is_object()) throw std::invalid_argument(std::string("a JSON ") + json.type_name() + ", not an object");
            read(json);
            return true;
        } catch (const std::exception& error) {
            ReportUnreadable(key, stored->origin, error.what());
        }
    }
    return false;
}

const std::map<std::string, std::string>& StorageHelper::Cache() { return S().data; }

void StorageHelper::SetCloudStorage(std::shared_ptr<CloudStorage> cloud) {
    S().cloud = cloud ? std::move(cloud) : std::make_shared<LoggingCloudStorage>();
}

CloudStorage& StorageHelper::Cloud() { return *S().cloud; }

void StorageHelper::ResetForTest() { S() = State{}; }

} // namespace Quillfen
