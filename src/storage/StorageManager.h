// The low-level store: one text file per user and key, at <data folder>/Save/<user folder>/<key>.
// A save writes a temporary file beside the record, flushes it to disk and renames it over the
// old one, so a crash leaves the old record or the new one, never half of one. Used by
// StorageHelper only; it never looks inside a record. File errors are thrown as
// std::filesystem::filesystem_error; a key that cannot be a file name is our own bug and throws
// std::invalid_argument.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class StorageManager {
public:
    StorageManager() = delete;

    static constexpr std::string_view TAG = "ZZ[StorageManager]";
    static inline const std::string SaveFolder = "Save";

    static void Save(const std::optional<std::string>& userId, const std::string& key, const std::string& data);
    static void SaveInLocalFile(const std::optional<std::string>& userId, const std::string& key, const std::string& val);
    static std::string Load(const std::optional<std::string>& userId, const std::string& key);   // "" when absent
    static std::optional<std::string> LoadFromLocalFile(const std::optional<std::string>& userId, const std::string& key);
    static void ClearLocalDefault(const std::optional<std::string>& userId, const std::string& key);
    static void ClearUserLocalStorage(const std::optional<std::string>& userId, const std::string& key);
    static void ClearAllUserLocalStorage(const std::optional<std::string>& userId);

    // Renames an unreadable record to "<key>.unreadable-<n>" beside it (nothing is deleted) and
    // returns the new path; nothing when there was no such file.
    static std::optional<std::filesystem::path> SetAside(const std::string& userId, const std::string& key);

    // The user's folder name under Save: the id itself when it can stand as one path component
    // (and does not begin with '%'); otherwise '%' followed by the id with '%', '/', '\' and
    // control bytes written as %XX. Nothing for an empty id or one too long for a file name.
    static std::optional<std::string> UserFolderName(std::string_view userId);
    static std::string UserIdFromFolderName(std::string_view folderName);   // the inverse

    // <data folder>/Save/<user folder>[/<key>]; nothing when the id has no folder name.
    static std::optional<std::filesystem::path> UserFolder(std::string_view userId);
    static std::optional<std::filesystem::path> FilePath(std::string_view userId, const std::string& key);

    // Writes the whole text to ".<name>.tmp" beside file, flushes it to disk and renames it over file.
    static void WriteDurably(const std::filesystem::path& file, const std::string& text);
    // Removes the ".<name>.tmp" files a killed run left in the user's folder; returns how many.
    static int RemoveTemporaries(std::string_view userId);

    // Beside the records, never a key (keys do not begin with '.'): which records were saved here
    // since the host last acknowledged an upload of them. Nothing when the file is absent.
    static inline const std::string UnacknowledgedFile = ".unacknowledged";
    static std::optional<std::string> LoadUnacknowledged(std::string_view userId);
    static void SaveUnacknowledged(std::string_view userId, const std::string& text);

private:
    static std::optional<std::filesystem::path> UnacknowledgedPath(std::string_view userId);
};

} // namespace Quillfen
