#include "storage/RecordCommit.h"

#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace Quillfen {

namespace {

using Json = nlohmann::ordered_json;

bool IsKey(const std::string& key) {
    const std::vector<std::string>& keys = LocalStorageKeys::All();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The journal's key -> temporary, or nothing when it is not one we write: then no name in it is
// trusted, so that no file of the folder is renamed on its word.
std::optional<std::map<std::string, std::string>> ReadJournal(const std::string& text) {
    try {
        const Json journal = Json::parse(text);
        if (!journal.is_object() || journal.empty()) return std::nullopt;
        std::map<std::string, std::string> temps;
        for (const auto& [key, temp] : journal.items()) {
            if (!IsKey(key) || !temp.is_string() || !StorageManager::IsTemporaryOf(temp.get<std::string>(), key))
                return std::nullopt;
            temps[key] = temp.get<std::string>();
        }
        return temps;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Steps 3 and 4: what the journal names goes into place, then the journal goes.
int Complete(const StorageManager::Folder& folder, const std::map<std::string, std::string>& temps) {
    int renamed = 0;
    for (const auto& [key, temp] : temps) {
        if (!folder.HasFile(temp)) continue;   // renamed before the crash; a later save may have followed
        folder.Rename(temp, key);
        ++renamed;
    }
    folder.Flush();
    folder.Remove(RecordCommit::JournalFile);
    folder.Flush();
    return renamed;
}

void RemoveQuietly(const StorageManager::Folder& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        try {
            folder.Remove(name);
        } catch (const std::exception&) {   // a stray temporary goes at the next start
        }
    }
}

} // namespace

void RecordCommit::Commit(const std::filesystem::path& dataFolder, std::string_view userId,
                          const std::map<std::string, std::string>& records) {
    for (const auto& [key, text] : records)
        if (!IsKey(key)) throw std::invalid_argument("storage key \"" + key + "\" is not one of LocalStorageKeys");
    const StorageManager::Folder folder = StorageManager::Folder::Open(dataFolder, userId, true).value();
    std::map<std::string, std::string> temps;
    std::vector<std::string> written;
    try {
        for (const auto& [key, text] : records) {
            temps[key] = folder.WriteTemporary(key, text);
            written.push_back(temps[key]);
        }
        Json journal = Json::object();
        for (const auto& [key, temp] : temps) journal[key] = temp;
        const std::string journalTemp = folder.WriteTemporary(JournalFile, journal.dump());
        written.push_back(journalTemp);
        folder.Rename(journalTemp, JournalFile);
        written.back() = JournalFile;
        folder.Flush();
    } catch (...) {
        // Before the journal stands on disk nothing has changed: the commit is undone whole.
        RemoveQuietly(folder, written);
        throw;
    }
    try {
        Complete(folder, temps);
    } catch (...) {
        // Given up where it stands rather than left for the next start, which would put these texts
        // over the newer ones this run writes again: every record of a failed commit counts as unsaved.
        std::vector<std::string> left{JournalFile};
        for (const auto& [key, temp] : temps) left.push_back(temp);
        RemoveQuietly(folder, left);
        throw;
    }
}

int RecordCommit::Finish(const std::filesystem::path& dataFolder, std::string_view userId) {
    const std::optional<StorageManager::Folder> folder = StorageManager::Folder::Open(dataFolder, userId, false);
    if (!folder) return 0;
    std::optional<std::string> text;
    try {
        text = folder->Read(JournalFile, StorageManager::MaxRecordBytes);
    } catch (const std::invalid_argument& notAFile) {
        ZLog::E(StorageManager::TAG, JournalFile + " is " + notAFile.what() + ", not a journal; set aside unread");
    }
    if (!text) {
        if (folder->HasEntry(JournalFile)) folder->SetAside(JournalFile);
        return 0;
    }
    const std::optional<std::map<std::string, std::string>> temps = ReadJournal(*text);
    if (!temps) {
        ZLog::E(StorageManager::TAG, "the journal of an interrupted save together cannot be read; the records stay "
                                     "as they were before it, the journal is set aside");
        folder->SetAside(JournalFile);
        return 0;
    }
    const int renamed = Complete(*folder, *temps);
    ZLog::W(StorageManager::TAG, "completed a save together that a crash cut short: " + std::to_string(renamed) +
                                     " of " + std::to_string(temps->size()) + " records put in place");
    return renamed;
}

} // namespace Quillfen
