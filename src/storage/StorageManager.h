// The low-level store: one text file per user and key, at <data folder>/Save/<user folder>/<key>.
// A save writes a temporary of its own name beside the record, flushes it to disk, renames it over
// the old one and flushes the folder, so a crash leaves the old record or the new one, never half
// of one. Save/ and the user's folder are opened without following symbolic links, and a record
// is read only when it is a regular file of at most MaxRecordBytes. Used by StorageHelper (and the
// local host for its own file); it never looks inside a record. Every call goes through
// FileOps::Current(). File errors are thrown as std::filesystem::filesystem_error carrying the
// errno; a key that cannot be a file name is our own bug and throws std::invalid_argument.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class StorageManager {
public:
    StorageManager() = delete;

    static constexpr std::string_view TAG = "ZZ[StorageManager]";
    static inline const std::string SaveFolder = "Save";
    // A record above this is no record of ours: it is set aside unread.
    static constexpr std::size_t MaxRecordBytes = std::size_t{1} << 20;

    static void Save(const std::optional<std::string>& userId, const std::string& key, const std::string& data);
    static void SaveInLocalFile(const std::optional<std::string>& userId, const std::string& key, const std::string& val);
    // The same under a data folder given, from any thread (the writer's): it reads no settings.
    static void SaveInFolder(const std::filesystem::path& dataFolder, std::string_view userId, const std::string& key,
                             const std::string& val);
    [[nodiscard]] static std::string Load(const std::optional<std::string>& userId, const std::string& key);   // "" when absent
    // A write the writer still has queued for the file counts as written. Otherwise: nothing when absent; a symbolic link, FIFO, folder or other non-file, or a file above
    // MaxRecordBytes, is set aside unread (logged) and counts as absent. Throws when the entry
    // exists but cannot be read, or Save/ or the user's folder is no real folder.
    [[nodiscard]] static std::optional<std::string> LoadFromLocalFile(const std::optional<std::string>& userId, const std::string& key);
    static void ClearLocalDefault(const std::optional<std::string>& userId, const std::string& key);
    static void ClearUserLocalStorage(const std::optional<std::string>& userId, const std::string& key);
    static void ClearAllUserLocalStorage(const std::optional<std::string>& userId);

    // Renames whatever stands at the record's name to "<key>.unreadable-<n>" beside it (nothing is
    // deleted, a link is renamed, never followed) and returns the new path; nothing when absent.
    static std::optional<std::filesystem::path> SetAside(const std::string& userId, const std::string& key);

    // The user's folder name under Save, in one of three forms that never meet:
    //   the id itself when it can stand as one path component (and does not begin with '%');
    //   otherwise '%' followed by the id with '%', '/', '\' and control bytes written as %XX;
    //   when that is longer than a file name may be: '%', the first MaxPrefixBytes of that form
    //   (whole characters and escapes), "%~" and 32 hex digits of the id's SHA-256.
    // Nothing for an empty id. Stored folders rely on the first two forms: they never change.
    static constexpr std::size_t MaxPrefixBytes = 64;
    static std::optional<std::string> UserFolderName(std::string_view userId);
    // The inverse of the first two forms; nothing for a shortened name, which keeps only a prefix.
    static std::optional<std::string> UserIdFromFolderName(std::string_view folderName);

    // <data folder>/Save/<user folder>[/<key>]; nothing when the id has no folder name.
    static std::optional<std::filesystem::path> UserFolder(std::string_view userId);
    static std::optional<std::filesystem::path> FilePath(std::string_view userId, const std::string& key);

    // Writes the whole text to a new temporary beside file (TemporaryName), flushes it, renames it
    // over file and flushes the folder; on a failure the temporary goes and file is as it was.
    static void WriteDurably(const std::filesystem::path& file, const std::string& text);
    // ".<name>.<pid>.<16 hex digits>.tmp": two saves, or two processes, never share a temporary.
    static std::string TemporaryName(std::string_view fileName);
    // Whether name is a temporary of fileName: of that form, or ".<name>.tmp" of earlier copies.
    static bool IsTemporaryOf(std::string_view name, std::string_view fileName);
    // Removes from the user's folder the temporaries of its records and bookkeeping that an
    // interrupted run left (never one of this process); returns how many.
    static int RemoveTemporaries(std::string_view userId);
    // The same in any folder, for the temporaries of the named files only.
    static int RemoveTemporariesIn(const std::filesystem::path& folder, const std::vector<std::string>& fileNames);

    // A file read as a record is: nothing when absent, its text when a regular file of at most
    // limit bytes; otherwise a std::invalid_argument saying what stands there instead (nothing is
    // opened that is not a regular file, and nothing blocks). Read errors throw filesystem_error.
    [[nodiscard]] static std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t limit);

    // A player's folder held open for several calls on the files in it (RecordCommit). Every name
    // is one file name inside it; links there are neither followed nor opened.
    class Folder {
    public:
        // Nothing when the folder (or Save/, or the data folder) is absent and create is false.
        [[nodiscard]] static std::optional<Folder> Open(const std::filesystem::path& dataFolder, std::string_view userId, bool create);
        Folder(Folder&& other) noexcept;
        Folder& operator=(Folder&& other) noexcept;
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        ~Folder();

        // A new temporary of name (TemporaryName) holding text, flushed and closed but not renamed.
        std::string WriteTemporary(std::string_view name, const std::string& text) const;
        // As ReadRegularFile: nothing when absent, invalid_argument when no regular file of at most limit.
        [[nodiscard]] std::optional<std::string> Read(const std::string& name, std::size_t limit) const;
        bool HasFile(const std::string& name) const;    // a regular file stands at name
        bool HasEntry(const std::string& name) const;   // anything does
        void Rename(const std::string& from, const std::string& to) const;
        void Remove(const std::string& name) const;     // absent is no error
        void SetAside(const std::string& name) const;   // to "<name>.unreadable-<n>"
        void Flush() const;                              // the renames and removals so far are on disk

    private:
        Folder(int fd, std::filesystem::path path) : _fd(fd), _path(std::move(path)) {}
        int _fd = -1;
        std::filesystem::path _path;
    };

    // Beside the records, never a key (keys do not begin with '.'): which records were saved here
    // since the host last acknowledged an upload of them. Nothing when the file is absent.
    static inline const std::string UnacknowledgedFile = ".unacknowledged";
    [[nodiscard]] static std::optional<std::string> LoadUnacknowledged(std::string_view userId);
    static void SaveUnacknowledged(std::string_view userId, const std::string& text);
    static void SaveUnacknowledgedIn(const std::filesystem::path& dataFolder, std::string_view userId,
                                     const std::string& text);
};

} // namespace Quillfen
