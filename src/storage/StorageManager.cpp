/*
 * Maps a user id and a record key to one path under the data folder, then reads, replaces, renames
 * or removes the file there. UserFolderName settles the folder and CheckKey the file name;
 * FilePath joins the two for the record calls. An id that has no folder name yields nullopt, and
 * the caller then leaves the disk alone, while a failed read or write throws. Records and the
 * unacknowledged list are both written by WriteDurably. Nothing is remembered between calls except
 * what is on disk.
 */
#include "storage/StorageManager.h"

#include "engine/Platform.h"
#include "foundation/ZLog.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Quillfen {

namespace {
namespace fs = std::filesystem;

// Counted in bytes, not characters: an id of 100 three-byte UTF-8 characters is 300 bytes and gets
// no folder.
constexpr std::size_t MaxFileName = 255;

// Takes unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
// bytes.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

void CheckKey(const std::string& key) {
    // The 16 spare bytes are for names made from the key: "." and ".tmp" add 5, ".unreadable-"
    // adds 12 and leaves 4 digits. Refusing a leading dot keeps keys apart from temporaries, the
    // unacknowledged list and "..".
    bool ok = !key.empty() && key.front() != '.' && key.size() <= MaxFileName - 16;
    for (unsigned char c : key) ok = ok && c != '/' && c != '\\' && !IsControl(c);
    if (!ok)
        throw std::invalid_argument("storage key \"" + key +
                                    "\" cannot be a file name; use a key of LocalStorageKeys");
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The stream need not set errno, and an error code of 0 would read as success, so EIO stands
    // in for it.
    if (!in) Fail("cannot open", file, errno ? errno : EIO);
    std::ostringstream text;
    // For an empty file this inserts nothing and sets failbit on text, not on in, so the result is
    // an empty string.
    text << in.rdbuf();
    if (in.bad()) Fail("cannot read", file, EIO);
    return std::move(text).str();
}

bool Present(const std::optional<std::string>& userId) { return userId && !userId->empty(); }
} // namespace

// The order matters: renaming before the flush could leave the record's name on a partly written
// file after a crash. The temporary is in the same folder because rename replaces a file in one
// step only within one file system. Its name is fixed per file, so two writers of one file must
// not overlap.
void StorageManager::WriteDurably(const fs::path& file, const std::string& text) {
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
    // O_TRUNC empties a temporary left by a killed run, so its old tail cannot end up in the new
    // record.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", temp, errno);
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 4096 of 10000 are taken, the loop goes on with
        // the other 5904. An interrupted call wrote nothing and is simply repeated.
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Copied first, since close and unlink may change errno.
            const int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            Fail("cannot write", temp, error);
        }
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        Fail("cannot flush", temp, error);
    }
    // close can still report a late write error, so the rename waits for it. The descriptor is not
    // closed again after a failure, as its number may already be in use elsewhere.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot close", temp, error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail("cannot rename over", file, error);
    }
}

// "a/b" becomes "%a%2Fb", "." becomes "%." and "%x" becomes "%%25x", while "50%" stays as it is. A
// plain name never begins with '%', so it cannot equal an encoded one.
std::optional<std::string> StorageManager::UserFolderName(std::string_view userId) {
    if (userId.empty()) return std::nullopt;
    bool plain = userId != "." && userId != ".." && userId.front() != '%';
    for (unsigned char c : userId) plain = plain && c != '/' && c != '\\' && !IsControl(c);
    std::string name;
    if (plain) {
        name = userId;
    } else {
        static constexpr char Hex[] = "0123456789ABCDEF";
        name = "%";
        for (unsigned char c : userId) {
            if (c == '%' || c == '/' || c == '\\' || IsControl(c)) {
                name += '%';
                name += Hex[c >> 4];
                name += Hex[c & 15];
            } else {
                name += static_cast<char>(c);
            }
        }
    }
    // Measured after encoding, because an escaped byte takes three: an id of 100 slashes needs 301
    // bytes and is refused.
    if (name.size() > MaxFileName) return std::nullopt;
    return name;
}

// Without a leading '%' the name is the id, so "50%" comes back unchanged. In "%a%2Fb" the first
// '%' is skipped and "2F" gives 2 * 16 + 15 = 47, the slash.
std::string StorageManager::UserIdFromFolderName(std::string_view folderName) {
    if (folderName.empty() || folderName.front() != '%') return std::string(folderName);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string id;
    for (std::size_t i = 1; i < folderName.size(); ++i) {
        // A '%' without two hex digits after it is kept as an ordinary character.
        if (folderName[i] == '%' && i + 2 < folderName.size() && digit(folderName[i + 1]) >= 0 &&
            digit(folderName[i + 2]) >= 0) {
            id += static_cast<char>(digit(folderName[i + 1]) * 16 + digit(folderName[i + 2]));
            i += 2;
        } else {
            id += folderName[i];
        }
    }
    return id;
}

std::optional<fs::path> StorageManager::UserFolder(std::string_view userId) {
    std::optional<std::string> name = UserFolderName(userId);
    if (!name) return std::nullopt;
    return Engine::Platform::PersistentDataPath() / SaveFolder / *name;
}

std::optional<fs::path> StorageManager::FilePath(std::string_view userId, const std::string& key) {
    // Checked before the user id, so a bad key throws even when the id has no folder.
    CheckKey(key);
    std::optional<fs::path> folder = UserFolder(userId);
    if (!folder) return std::nullopt;
    return *folder / key;
}

void StorageManager::Save(const std::optional<std::string>& userId, const std::string& key, const std::string& data) {
    // An empty id passes here and is stopped by Present in SaveInLocalFile.
    if (!userId) {
        ZLog::E(TAG, "SaveLocalDefault; userId == null");
        return;
    }
    SaveInLocalFile(userId, key, data);
}

void StorageManager::SaveInLocalFile(const std::optional<std::string>& userId, const std::string& key,
                                     const std::string& val) {
    if (!Present(userId)) {
        ZLog::E(TAG, "SaveInLocalFile; userId==null");
        return;
    }
    std::optional<fs::path> file = FilePath(*userId, key);
    if (!file) {
        ZLog::E(TAG, "SaveInLocalFile; user id too long for a folder name, " + key + " kept in memory only");
        return;
    }
    // A player's first save creates the folders; later calls find them and change nothing.
    fs::create_directories(file->parent_path());
    WriteDurably(*file, val);
}

std::string StorageManager::Load(const std::optional<std::string>& userId, const std::string& key) {
    // An absent record and an empty file look alike here; LoadFromLocalFile tells them apart.
    return LoadFromLocalFile(userId, key).value_or(std::string());
}

std::optional<std::string> StorageManager::LoadFromLocalFile(const std::optional<std::string>& userId,
                                                             const std::string& key) {
    if (!Present(userId)) {
        ZLog::E(TAG, "LoadFromLocalFile; userId==null");
        return std::nullopt;
    }
    std::optional<fs::path> file = FilePath(*userId, key);
    if (!file) return std::nullopt;
    std::error_code ec;
    // ec may be set for a missing file too, so the two codes that mean "not there" are let through
    // and end as nullopt.
    const fs::file_status status = fs::status(*file, ec);
    // A file that may exist but cannot be looked at is an error, not an absent record.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        Fail("cannot look at", *file, ec.value());
    if (!fs::is_regular_file(status)) return std::nullopt;
    return ReadWhole(*file);
}

void StorageManager::ClearLocalDefault(const std::optional<std::string>& userId, const std::string& key) {
    if (!userId) {
        ZLog::E(TAG, "ClearLocalDefault; userId == null");
        return;
    }
    ClearUserLocalStorage(userId, key);
}

void StorageManager::ClearUserLocalStorage(const std::optional<std::string>& userId, const std::string& key) {
    if (!Present(userId)) return;
    if (std::optional<fs::path> file = FilePath(*userId, key)) fs::remove(*file);
}

void StorageManager::ClearAllUserLocalStorage(const std::optional<std::string>& userId) {
    if (!Present(userId)) return;
    // Takes the unacknowledged list and the files set aside along with the records.
    if (std::optional<fs::path> folder = UserFolder(*userId)) fs::remove_all(*folder);
}

std::optional<fs::path> StorageManager::SetAside(const std::string& userId, const std::string& key) {
    std::optional<fs::path> file = FilePath(userId, key);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    // Looks for the first free number because rename would replace an earlier copy: with -1 and -2
    // present, the file becomes -3.
    for (int n = 1;; ++n) {
        fs::path aside = *file;
        aside += ".unreadable-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(*file, aside);
        return aside;
    }
}

int StorageManager::RemoveTemporaries(std::string_view userId) {
    std::optional<fs::path> folder = UserFolder(userId);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) return 0;
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(*folder, ec)) {
        const std::string name = entry.path().filename().string();
        // More than 5 characters means a name stands between "." and ".tmp". A record whose key is
        // "coin.tmp" has no leading dot and stays.
        if (name.size() > 5 && name.front() == '.' && name.ends_with(".tmp") && fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::optional<fs::path> StorageManager::UnacknowledgedPath(std::string_view userId) {
    std::optional<fs::path> folder = UserFolder(userId);
    if (!folder) return std::nullopt;
    return *folder / UnacknowledgedFile;
}

std::optional<std::string> StorageManager::LoadUnacknowledged(std::string_view userId) {
    std::optional<fs::path> file = UnacknowledgedPath(userId);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    return ReadWhole(*file);
}

void StorageManager::SaveUnacknowledged(std::string_view userId, const std::string& text) {
    std::optional<fs::path> file = UnacknowledgedPath(userId);
    if (!file) return;
    fs::create_directories(file->parent_path());
    WriteDurably(*file, text);
}

} // namespace Quillfen
