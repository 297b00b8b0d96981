#include "storage/StorageHelper.h"

#include "engine/JsonDepth.h"
#include "engine/Platform.h"
#include "engine/ResetRegistry.h"
#include "foundation/JsonText.h"
#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"
#include "storage/LoggingCloudStorage.h"
#include "storage/RecordCommit.h"
#include "storage/RecordSync.h"
#include "storage/StorageManager.h"
#include "storage/StorageWriter.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace Quillfen {

namespace {

struct State {
    std::optional<std::string> userId{std::string(StorageHelper::DefaultUserId)};
    RecordSync sync{LocalStorageKeys::All()};          // which copy of each record the cache holds
    std::optional<std::string> filledUser;             // whose local files are in the cache
    std::set<SaveFailure> told;                        // causes announced since saving last worked
    std::optional<SaveFailure> lastFailure;
    bool playerChange = false;                         // while DownloadStorageEvent announces another player
    int together = 0;                                  // SaveTogether scopes open
    std::map<std::string, std::string> togetherSaved;  // key -> record JSON saved inside them
    std::shared_ptr<CloudStorage> cloud = std::make_shared<LoggingCloudStorage>();
    std::string writerIdsData, writerIdsUser;          // the data folder and player the names below are of
    std::map<std::string, std::string, std::less<>> writerIds;   // file name -> the writer's name of the file
};

// Bumped by every fresh start and player change: answers of writes from before are ignored.
std::uint64_t s_generation = 0;

State& S() { return Engine::ResetRegistry::Static<State>(); }
RecordSync& Sync() { return S().sync; }

bool HasUser(const std::optional<std::string>& userId) { return userId && !userId->empty(); }

// Whose folder holds the records now: the id, when it has one.
std::optional<std::string> FolderUser() { return HasUser(S().userId) ? S().userId : std::nullopt; }

// The player hears of each cause once until saving works again; the log has every failure.
void ReportFailure(const std::exception& error) {
    State& s = S();
    const auto* fileError = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
    const SaveFailure failure = fileError ? SaveFailureOf(fileError->code()) : SaveFailure::Other;
    if (!s.told.insert(failure).second) return;
    s.lastFailure = failure;
    StorageHelper::SaveFailedEvent::NotifyEvent();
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

// What the writer has queued for the file, or the file itself. Every save asks for a name or two,
// so they are remembered for the data folder and player of the moment.
const std::string& WriterId(const std::string& userId, const std::string& name) {
    State& s = S();
    const std::string& data = Engine::Platform::PersistentDataPath().native();
    if (s.writerIdsData != data || s.writerIdsUser != userId) {
        s.writerIds.clear();
        s.writerIdsData = data;
        s.writerIdsUser = userId;
    }
    auto it = s.writerIds.find(name);
    if (it == s.writerIds.end()) it = s.writerIds.emplace(name, (*StorageManager::UserFolder(userId) / name).string()).first;
    return it->second;
}

// Whether a write's answer still concerns this run's records of that player.
bool Current(std::uint64_t generation, const std::string& userId) {
    return generation == s_generation && S().userId == userId;
}

// The file's text as it stands; a file that exists but cannot be read is remembered, so that no
// save of this run writes over what it still holds.
std::optional<std::string> ReadFileText(const std::string& userId, const std::string& key) {
    try {
        return StorageManager::LoadFromLocalFile(userId, key);
    } catch (const std::exception& error) {
        if (Sync().MarkUnreadable(key)) {
            ZLog::E(StorageHelper::TAG, "Load " + key + ": cannot read the local file, it is kept as it is and not "
                                        "written in this run; " + error.what());
            ReportFailure(error);   // its progress is not saved in this run
        }
        return std::nullopt;
    }
}

// The local record of key as it stands on disk, if it is JSON at all; anything else is set aside.
std::optional<std::string> ReadLocalRecord(const std::string& userId, const std::string& key) {
    std::optional<std::string> text = ReadFileText(userId, key);
    if (!text) return text;
    const std::optional<std::string> why = NotJson(*text);
    if (!why) return text;
    ZLog::E(StorageHelper::TAG, "Load " + key + ": the local file is not a JSON record (" + *why + ")");
    SetAsideLogged(userId, key);
    return std::nullopt;
}

// The device files of keys into the cache, those that can be taken.
void RestoreFromFiles(const std::string& userId, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (std::optional<std::string> text = ReadLocalRecord(userId, key)) Sync().TakeDeviceText(key, std::move(*text));
}

void WriteUnacknowledged(const std::string& userId) {
    const nlohmann::ordered_json keys(Sync().Unacknowledged());
    // Behind the records queued now: a key acknowledged must not leave the list on disk before
    // its record is there, or a crash between would leave the old record taken for the host's.
    StorageWriter::WriteAfterQueued(
        WriterId(userId, StorageManager::UnacknowledgedFile),
        [data = Engine::Platform::PersistentDataPath(), userId](const std::string& bytes) {
            StorageManager::SaveUnacknowledgedIn(data, userId, bytes);
        },
        keys.dump(),
        [generation = s_generation, userId](std::exception_ptr error) {
            if (!Current(generation, userId)) return;
            const bool first = Sync().ListWritten(error == nullptr);
            if (!error) return;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& failure) {
                if (first)
                    ZLog::E(StorageHelper::TAG, std::string("the list of records the host has not acknowledged was not "
                                                            "written, it is written again with the next saves; ") +
                                                    failure.what());
                ReportFailure(failure);
            }
        });
}

// An unreadable list counts every record as unacknowledged: this device's files then win once more.
std::optional<std::set<std::string>> ReadUnacknowledged(const std::string& userId) {
    try {
        std::set<std::string> keys;
        const std::optional<std::string> text = StorageManager::LoadUnacknowledged(userId);
        if (!text) return keys;
        const auto list = Engine::ParseOutsideJson<nlohmann::ordered_json>(*text);
        for (const auto& key : list.get<std::vector<std::string>>()) keys.insert(key);
        return keys;
    } catch (const std::exception& error) {
        ZLog::E(StorageHelper::TAG, std::string("the list of records the host has not acknowledged is unreadable, "
                                                "every local record counts as unacknowledged; ") + error.what());
        return std::nullopt;
    }
}

// Once per user and run: the temporaries a killed run left go, the bookkeeping is read, and the
// cache takes in every record of this device it lacks, so that uploads carry it.
void OpenUserFolder() {
    State& s = S();
    if (!HasUser(s.userId) || s.filledUser == s.userId) return;
    const std::string& userId = *s.userId;
    s.filledUser = userId;
    // A save together a crash cut short after its commit point is completed before its
    // temporaries would count as strays; none of this run may still be under way there.
    StorageWriter::Drain();
    try {
        RecordCommit::Finish(Engine::Platform::PersistentDataPath(), userId);
    } catch (const std::exception& error) {
        ZLog::E(StorageHelper::TAG, std::string("an interrupted save together could not be completed; ") + error.what());
    }
    if (const int removed = StorageManager::RemoveTemporaries(userId); removed > 0)
        ZLog::W(StorageHelper::TAG, "removed " + std::to_string(removed) + " temporary file(s) an interrupted save left");
    RestoreFromFiles(userId, s.sync.OpenFolder(ReadUnacknowledged(userId)));
}

// What became of a record's write, on the main thread.
void OnRecordWritten(const std::string& userId, const std::string& key, std::exception_ptr error) {
    State& s = S();
    const RecordSync::Written written = s.sync.RecordWritten(key, error == nullptr);
    if (!error) {
        if (!s.told.empty() && s.sync.AllOnDisk()) {
            ZLog::D(StorageHelper::TAG, "saving works again: every record of this run is on disk");
            s.told.clear();
        }
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        // The record stays in the cache, still goes up with the cloud copy and is written again
        // with every later save until it reaches the disk; its first failure is logged.
        if (written.firstFailure)
            ZLog::E(StorageHelper::TAG, "Save " + key + ": the local file was not written, the record is kept in memory "
                                        "and written again with the next saves; " + failure.what());
        if (written.listChanged) WriteUnacknowledged(userId);
        ReportFailure(failure);
    }
}

// Hands the record's text to the writer, behind the list that marks it unacknowledged.
void QueueRecord(const std::string& userId, const std::string& key, const std::string& json) {
    const std::string& id = WriterId(userId, key);   // a key that is no file name throws here
    if (Sync().MarkForWrite(key)) WriteUnacknowledged(userId);
    StorageWriter::Write(
        id,
        [data = Engine::Platform::PersistentDataPath(), userId, key](const std::string& bytes) {
            StorageManager::SaveInFolder(data, userId, key, bytes);
        },
        json,
        [generation = s_generation, userId, key](std::exception_ptr error) {
            if (Current(generation, userId)) OnRecordWritten(userId, key, error);
        });
}

// With every save: what earlier writes could not bring to the disk follows it.
void CatchUp(const std::string& userId, const std::string& saved) {
    RecordSync& sync = Sync();
    if (sync.ListBehind() && !StorageWriter::Pending(WriterId(userId, StorageManager::UnacknowledgedFile)))
        WriteUnacknowledged(userId);
    for (const std::string& key : sync.Behind())
        if (key != saved && !StorageWriter::Pending(WriterId(userId, key))) QueueRecord(userId, key, sync.Cache().at(key));
}

void WriteThrough(const std::string& key, const std::string& json) {
    State& s = S();
    if (!HasUser(s.userId)) {
        StorageManager::Save(s.userId, key, json);   // logs the missing folder
        return;
    }
    const std::string& userId = *s.userId;
    if (s.sync.IsUnreadable(key)) {
        // Unacknowledged, so that the file's own record wins again once it can be read.
        if (s.sync.MarkUnacknowledged(key)) WriteUnacknowledged(userId);
        return;
    }
    QueueRecord(userId, key, json);
    CatchUp(userId, key);
}

// The records saved together, handed to the writer as one commit (RecordCommit), behind the list
// that marks them unacknowledged; what becomes of it reaches each key as a single write's would.
void CommitTogether(std::map<std::string, std::string> records) {
    State& s = S();
    if (!HasUser(s.userId)) {
        for (const auto& [key, json] : records) WriteThrough(key, json);
        return;
    }
    const std::string userId = *s.userId;
    std::map<std::string, std::string> files;   // writer id -> bytes
    for (auto it = records.begin(); it != records.end();) {
        const std::string& key = it->first;
        const std::string id = WriterId(userId, key);   // a key that is no file name throws here
        if (s.sync.MarkForWrite(key)) WriteUnacknowledged(userId);
        // A file that could not be read is never written over; its own record wins again later.
        if (s.sync.IsUnreadable(key)) {
            it = records.erase(it);
            continue;
        }
        files[id] = it->second;
        ++it;
    }
    if (records.empty()) return;
    std::vector<std::string> keys;
    for (const auto& [key, json] : records) keys.push_back(key);
    StorageWriter::WriteTogether(
        std::move(files),
        [data = Engine::Platform::PersistentDataPath(), userId, records = std::move(records)] {
            RecordCommit::Commit(data, userId, records);
        },
        [generation = s_generation, userId, keys](std::exception_ptr error) {
            if (!Current(generation, userId)) return;
            for (const std::string& key : keys) OnRecordWritten(userId, key, error);
        });
    CatchUp(userId, {});
}

void Upload(const std::string& why) {
    State& s = S();
    RecordSync::Upload ticket = s.sync.Ticket(s.userId);
    bool answered = false;
    try {
        answered = s.cloud->SaveUserData(StorageHelper::GetCacheDataJson());
    } catch (const std::exception& error) {
        ZLog::E(StorageHelper::TAG, why + ": the cloud upload failed; " + error.what());
    }
    s.sync.Sent(std::move(ticket), answered);
}

// Where a load looks: the cache, or the cache and then the local file.
using Fetch = std::optional<RecordSync::Cached> (*)(const std::string& key);

std::optional<RecordSync::Cached> CachedText(const std::string& key) { return Sync().Find(key); }

std::optional<RecordSync::Cached> LoadText(const std::string& key) {
    const std::optional<std::string>& userId = S().userId;
    if (!userId) return std::nullopt;
    OpenUserFolder();
    if (std::optional<RecordSync::Cached> cached = CachedText(key)) return cached;
    if (!HasUser(userId)) {
        static_cast<void>(StorageManager::LoadFromLocalFile(userId, key));   // only for its line of the missing folder
        return std::nullopt;
    }
    std::optional<std::string> text = ReadFileText(*userId, key);
    if (!text) return std::nullopt;
    return RecordSync::Cached{std::move(*text), RecordSync::Origin::Device};
}

void ReportUnreadable(const std::string& key, RecordSync::Origin origin, std::string_view reason) {
    const std::string where = origin == RecordSync::Origin::Device ? "local file" : "cached (cloud or saved) record";
    ZLog::E(StorageHelper::TAG, "Load " + key + ": the " + where + " does not fit its record (" + std::string(reason) +
                                    "); going on as if none was stored");
    const std::optional<std::string> userId = FolderUser();
    switch (Sync().Unreadable(key, origin, userId.has_value())) {
    case RecordSync::Fallback::None: break;
    case RecordSync::Fallback::SetAsideDeviceFile: SetAsideLogged(*userId, key); break;
    case RecordSync::Fallback::ReadDeviceFile: RestoreFromFiles(*userId, {key}); break;
    }
}

// Each unreadable text is removed from where it came from (the cache entry dropped, the file set
// aside), so the next try reads the next source and the loop ends after at most three.
bool Resolve(const std::string& key, Fetch fetch, const RecordReader& read) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::optional<RecordSync::Cached> stored = fetch(key);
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

} // namespace

const std::optional<std::string>& StorageHelper::UserID() { return S().userId; }

void StorageHelper::SetUserID(std::optional<std::string> userId) {
    State& s = S();
    if (s.userId == userId) return;
    const std::string before = s.userId ? "\"" + *s.userId + "\"" : "none";
    s.userId = std::move(userId);
    // Nothing of anyone is held yet: the first use takes in this player's files.
    if (!s.filledUser && s.sync.Cache().empty()) return;
    ZLog::W(TAG, "the player changed from " + before + " to " + (s.userId ? "\"" + *s.userId + "\"" : "none") +
                     ": the cache now holds that player's records");
    s.sync.PlayerChanged();
    s.filledUser.reset();
    ++s_generation;
    s.told.clear();
    OpenUserFolder();
    s.playerChange = true;
    try {
        DownloadStorageEvent::NotifyEvent();
    } catch (...) {
        s.playerChange = false;
        throw;
    }
    s.playerChange = false;
}

bool StorageHelper::IsPlayerChange() { return S().playerChange; }

void StorageHelper::SaveJson(const std::string& key, std::string json) {
    const auto started = std::chrono::steady_clock::now();
    State& s = S();
    OpenUserFolder();
    s.sync.Put(key, json);
    if (!s.userId) return;
    s.sync.CountSave(key);
    if (s.together > 0) {
        s.togetherSaved[key] = std::move(json);
        return;
    }
    WriteThrough(key, json);

    const float sinceLastUpload = static_cast<float>(Engine::Clock::Now() - s_lastSaveTicks);
    if (sinceLastUpload + s_saveIntervalSec * -10'000'000.0f > 0) Upload("Save " + key);
    // One short line a save: the host bridge logs the whole cloud copy only when asked to.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ZLog::D(TAG, "Save " + key + ", " + std::to_string(json.size()) + " bytes, " +
                     std::to_string(micros.count()) + " us on the frame");
}

StorageHelper::SaveTogether::SaveTogether() { ++S().together; }

StorageHelper::SaveTogether::~SaveTogether() {
    State& s = S();
    if (--s.together > 0 || s.togetherSaved.empty()) return;
    std::map<std::string, std::string> records = std::exchange(s.togetherSaved, {});
    try {
        CommitTogether(std::move(records));
        Upload("Save together");
    } catch (const std::exception& error) {
        ZLog::E(TAG, std::string("Save together: ") + error.what());
    }
}

void StorageHelper::OnUploadAnswered(bool acknowledged) {
    const std::optional<std::string> userId = FolderUser();
    const RecordSync::Answer answer = Sync().Answered(acknowledged, userId);
    if (answer.noneWaiting) ZLog::W(TAG, "OnUploadAnswered: no upload is waiting for an answer, ignored");
    if (answer.listChanged) WriteUnacknowledged(*userId);
}

const std::set<std::string>& StorageHelper::Unacknowledged() { return Sync().Unacknowledged(); }

const std::set<std::string>& StorageHelper::Unsaved() { return Sync().Unsaved(); }

std::optional<SaveFailure> StorageHelper::LastSaveFailure() { return S().lastFailure; }

std::string StorageHelper::Dump(const nlohmann::ordered_json& json) {
    // Bad UTF-8 in a string becomes U+FFFD rather than losing the whole record.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The dump of an object of the cache's texts, written straight into one string of its size.
std::string StorageHelper::GetCacheDataJson() {
    const std::map<std::string, std::string>& cache = Sync().Cache();
    std::size_t size = 2;
    for (const auto& [key, text] : cache) size += JsonText::StringSize(key) + 1 + JsonText::StringSize(text) + 1;
    std::string envelope;
    envelope.reserve(size);
    envelope.push_back('{');
    for (const auto& [key, text] : cache) {
        if (envelope.size() > 1) envelope.push_back(',');
        JsonText::AppendString(envelope, key);
        envelope.push_back(':');
        JsonText::AppendString(envelope, text);
    }
    envelope.push_back('}');
    return envelope;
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
    OpenUserFolder();   // this player's bookkeeping and files
    const std::map<std::string, std::string> delivered = cloud;
    const std::optional<std::string> userId = FolderUser();
    const std::vector<std::string> fromDevice = s.sync.TakeCloud(std::move(cloud), userId.has_value());
    if (userId) RestoreFromFiles(*userId, fromDevice);
    s.filledUser = s.userId;   // the cloud copy stands for this user's records
    const std::uint64_t uploadsBefore = s.sync.Uploads();
    DownloadStorageEvent::NotifyEvent();
    // What this device added goes up again, even for a record no manager has taken yet.
    if (s.sync.Uploads() == uploadsBefore && s.userId && s.sync.Cache() != delivered) Upload("UpdateServerStorageData");
}

void StorageHelper::Clear(const std::string& key) {
    State& s = S();
    const std::optional<std::string> userId = FolderUser();
    if (s.sync.ClearedOnDevice(key, userId.has_value())) WriteUnacknowledged(*userId);
    try {
        StorageWriter::Drain();   // a queued write of the key must not bring it back
        StorageManager::ClearLocalDefault(s.userId, key);
    } catch (const std::exception& error) {
        ZLog::E(TAG, "Clear " + key + ": " + error.what());
    }
}

bool StorageHelper::LoadWith(const std::string& key, const RecordReader& read) { return Resolve(key, &LoadText, read); }

bool StorageHelper::GetCacheDataWith(const std::string& key, const RecordReader& read) {
    return Resolve(key, &CachedText, read);
}

const std::map<std::string, std::string>& StorageHelper::Cache() { return Sync().Cache(); }

void StorageHelper::SetCloudStorage(std::shared_ptr<CloudStorage> cloud) {
    S().cloud = cloud ? std::move(cloud) : std::make_shared<LoggingCloudStorage>();
}

CloudStorage& StorageHelper::Cloud() { return *S().cloud; }

void StorageHelper::ResetForTest() {
    StorageWriter::Drain();   // a new start reads what the last one wrote
    ++s_generation;
    State& s = S();
    std::optional<std::string> userId = std::move(s.userId);
    s = State{};
    s.userId = std::move(userId);
}

} // namespace Quillfen
