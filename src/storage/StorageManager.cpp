/*
 * Keeps each record of a player as a regular file in that player's own folder, and reads, removes
 * or sets such files aside. Folders are opened step by step as descriptors and files are reached
 * by name relative to them, with links below the data folder refused. A write goes to a temporary
 * in the same folder, is flushed, renamed over the final name, and then the folder is flushed, so
 * a reader meets the old text or the new one, whole. A load asks StorageWriter for a queued text
 * before it looks at the disk. Folder offers the same steps singly, for a caller that must order
 * the renames and flushes of several files itself.
 */
#include "storage/StorageManager.h"

#include "engine/Platform.h"
#include "foundation/Sha256.h"
#include "foundation/ZLog.h"
#include "storage/FileOps.h"
#include "storage/LocalStorageKeys.h"
#include "storage/RecordCommit.h"
#include "storage/StorageWriter.h"

#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Quillfen {

namespace {
namespace fs = std::filesystem;

constexpr std::size_t MaxFileName = 255;
// Room a key leaves for the temporary's and the set-aside copy's additions to its name.
constexpr std::size_t NameRoom = 32;

// The parameter is unsigned so that the bytes of UTF-8 letters, 0x80 and above, do not turn
// negative and pass for control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A key may have at most 223 bytes, 255 less 32. A temporary's name adds 23 characters and the
// digits of the pid, so 30 for a pid of seven digits; a set-aside copy adds 12 and its number. A
// leading dot is refused because temporaries begin with one and because "." and ".." are folders;
// a slash would lead out of the user's folder.
void CheckKey(const std::string& key) {
    bool ok = !key.empty() && key.front() != '.' && key.size() <= MaxFileName - NameRoom;
    for (unsigned char c : key) ok = ok && c != '/' && c != '\\' && !IsControl(c);
    if (!ok)
        throw std::invalid_argument("storage key \"" + key +
                                    "\" cannot be a file name; use a key of LocalStorageKeys");
}

// The number is passed in rather than read from errno here, because callers often close or remove
// something first, and that may overwrite errno. The generic category lets a catcher compare the
// code with std::errc, as LoadFromLocalFile does.
[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

bool Present(const std::optional<std::string>& userId) { return userId && !userId->empty(); }

FileOps& Ops() { return FileOps::Current(); }

// An open descriptor, closed with the object.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() { Reset(); }
    // The source is left at -1, so the descriptor is closed once, by its last holder. Declaring
    // the moves also rules out copies, which would close it twice.
    Fd(Fd&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Reset();
            _fd = std::exchange(other._fd, -1);
        }
        return *this;
    }
    int Get() const { return _fd; }
    explicit operator bool() const { return _fd >= 0; }
    // Gives the descriptor up without closing it: the caller must close it or hand it on.
    // WriteTemporaryIn needs this to see the result of the close, which Reset() ignores.
    int Release() { return std::exchange(_fd, -1); }

private:
    void Reset() {
        if (_fd >= 0) Ops().Close(_fd);
        _fd = -1;
    }
    int _fd = -1;
};

// Looks at the type bits alone, so a bare S_IFLNK without permissions works too. The words are
// made to follow "is" or "but" in a message.
std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISREG(mode)) return "a file";
    return "not a regular file";
}

// The folder at path, which may itself be a link (the player chose it); nothing when it is
// absent and create is false.
Fd OpenFolderAt(const fs::path& path, bool create) {
    if (create) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec) Fail("cannot create the folder", path, ec.value());
    }
    Fd fd(Ops().OpenAt(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    if (!fd) {
        // Copied at once, before any other call can change errno.
        const int error = errno;
        // Absence is an answer only for a caller that did not ask for the folder; after a creation
        // it is a failure.
        if (error == ENOENT && !create) return Fd();
        Fail("cannot open the folder", path, error);
    }
    return fd;
}

// The folder name inside parent, which must be a real folder: a link there is refused, so that
// no record is read or written wherever it points.
Fd OpenSubfolder(const Fd& parent, const std::string& name, const fs::path& shown, bool create) {
    // EEXIST passes because mkdir does not say what stands there; the open below accepts nothing
    // but a real folder.
    if (create && Ops().MkdirAt(parent.Get(), name.c_str(), 0755) != 0 && errno != EEXIST)
        Fail("cannot create the folder", shown, errno);
    Fd fd(Ops().OpenAt(parent.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0));
    if (fd) return fd;
    const int error = errno;
    if (error == ENOENT && !create) return Fd();
    // The error of the open does not tell a link from a plain file reliably, so the entry itself
    // is looked at. The code chosen matters to LoadFromLocalFile: ENOTDIR means nothing is stored
    // there, while ELOOP for a link is thrown on to its caller.
    struct stat st {};
    if (Ops().StatAt(parent.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode))
        Fail("not a real folder but " + KindOf(st.st_mode), shown, S_ISLNK(st.st_mode) ? ELOOP : ENOTDIR);
    Fail("cannot open the folder", shown, error);
}

// The user's folder; nothing when it (or Save/, or the data folder) does not exist and create is false.
Fd OpenUserFolder(const fs::path& data, std::string_view userId, bool create) {
    // An empty id has no folder and gives nothing even when create is true, so callers that save
    // check the name themselves first.
    const std::optional<std::string> name = StorageManager::UserFolderName(userId);
    if (!name) return Fd();
    // Each folder is opened through the descriptor of the one before, not by the full path, so a
    // part of the path replaced midway cannot lead the rest elsewhere.
    Fd dataFolder = OpenFolderAt(data, create);
    if (!dataFolder) return Fd();
    Fd save = OpenSubfolder(dataFolder, StorageManager::SaveFolder, data / StorageManager::SaveFolder, create);
    if (!save) return Fd();
    return OpenSubfolder(save, *name, data / StorageManager::SaveFolder / *name, create);
}

// The text of name in folder: nothing when absent; invalid_argument when it is no regular file of
// at most limit bytes. A FIFO or device is never opened, and an open never waits for a writer.
std::optional<std::string> ReadAt(const Fd& folder, const std::string& name, const fs::path& shown, std::size_t limit) {
    // AT_SYMLINK_NOFOLLOW describes a link itself and not its target, so the check for a regular
    // file below refuses links too.
    struct stat st {};
    if (Ops().StatAt(folder.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot look at", shown, errno);
    }
    const auto tooBig = [&](std::uint64_t size) {
        return std::invalid_argument(std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
                                     " a record may have");
    };
    // The two exception types mean different things to callers: invalid_argument says that what
    // stands here is no record and may be set aside, filesystem_error that the system failed and
    // the file may be perfectly good.
    if (!S_ISREG(st.st_mode)) throw std::invalid_argument(KindOf(st.st_mode));
    // Spares reading a file already known to be too long. A file of exactly limit bytes passes.
    if (static_cast<std::uint64_t>(st.st_size) > limit) throw tooBig(static_cast<std::uint64_t>(st.st_size));
    Fd fd(Ops().OpenAt(folder.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
    if (!fd) {
        const int error = errno;
        // Removed between the look and the open: the same answer as if it had never been there.
        if (error == ENOENT) return std::nullopt;
        // A link took the file's place after the look, and O_NOFOLLOW refused it.
        if (error == ELOOP) throw std::invalid_argument(KindOf(S_IFLNK));
        Fail("cannot open", shown, error);
    }
    // What was looked at may have been replaced before the open: the open file decides.
    if (Ops().Fstat(fd.Get(), &st) != 0) Fail("cannot look at", shown, errno);
    if (!S_ISREG(st.st_mode)) throw std::invalid_argument(KindOf(st.st_mode));
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = Ops().Read(fd.Get(), buffer, sizeof buffer);
        // A signal interrupted the read before it delivered anything; the same read is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot read", shown, errno);
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after every piece, so a growing file costs at most limit plus one buffer of
        // 16384 bytes before it is given up.
        if (text.size() > limit) throw tooBig(text.size());   // it grew while read
    }
    return text;
}

std::string RandomHex16() {
    // One generator per thread, so threads need no lock between them. The clock is mixed in for
    // platforms whose random_device repeats itself.
    thread_local std::mt19937_64 generator(
        (std::uint64_t{std::random_device{}()} << 32) ^ std::uint64_t{std::random_device{}()} ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static constexpr char Digits[] = "0123456789abcdef";
    std::uint64_t bits = generator();
    std::string hex(16, '0');
    for (char& digit : hex) {
        // Takes the lowest four bits first, so bits ending in 0x1F begin the text with "f1".
        // Sixteen digits use up all 64 bits.
        digit = Digits[bits & 15];
        bits >>= 4;
    }
    return hex;
}

// The pid of a temporary of fileName (0 for the name of earlier copies); nothing for any other name.
std::optional<long> TemporaryPid(std::string_view name, std::string_view fileName) {
    // For the file name "notes", ".notes.4242.0123456789abcdef.tmp" gives 4242 and ".notes.tmp"
    // gives 0.
    const std::string stem = "." + std::string(fileName) + ".";
    if (name == stem + "tmp") return 0;
    // The length is tested first so that the beginning and the ".tmp" cannot overlap and the
    // middle holds at least one character.
    if (name.size() <= stem.size() + 4 || !name.starts_with(stem) || !name.ends_with(".tmp")) return std::nullopt;
    const std::string_view middle = name.substr(stem.size(), name.size() - stem.size() - 4);
    const auto dot = middle.find('.');
    // The exact length of the random part keeps files with similar names apart. A temporary of
    // "a.b" also begins with ".a.", but its middle is then "b.4242." and 16 digits: 21 characters
    // follow the first dot, not 16, so it is not taken for one of "a".
    if (dot == std::string_view::npos || dot == 0 || dot > 10 || middle.size() - dot - 1 != 16) return std::nullopt;
    long pid = 0;
    for (char c : middle.substr(0, dot)) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    for (char c : middle.substr(dot + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return pid;
}


int RemoveTemporariesFrom(const Fd& folder, const std::vector<std::string>& fileNames) {
    // closedir closes the descriptor it was given, so the listing gets a duplicate and folder
    // keeps its own. Both share one read position: a second listing through the same folder would
    // start where the first ended.
    const int listing = ::dup(folder.Get());
    if (listing < 0) return 0;
    DIR* dir = ::fdopendir(listing);
    // When fdopendir fails it has not taken the descriptor over, so it must be closed here.
    if (!dir) {
        ::close(listing);
        return 0;
    }
    // All names are collected before the first removal, so that removing entries cannot disturb
    // the listing.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    int removed = 0;
    // Temporaries with this process's own pid are left alone, since another thread may be writing
    // one right now. Pid 0, the older form of name, never equals it and is removed.
    const long self = static_cast<long>(::getpid());
    for (const std::string& name : names)
        for (const std::string& file : fileNames)
            if (const std::optional<long> pid = TemporaryPid(name, file); pid && *pid != self) {
                if (Ops().UnlinkAt(folder.Get(), name.c_str(), 0) == 0) ++removed;
                // One match settles the name; going on could try to remove it again.
                break;
            }
    return removed;
}

// Besides the record keys the list needs the two other files of a user's folder, or their leftover
// temporaries would never be recognised. It is built once, on first use.
const std::vector<std::string>& UserFolderFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all = LocalStorageKeys::All();
        all.push_back(StorageManager::UnacknowledgedFile);
        all.push_back(RecordCommit::JournalFile);
        return all;
    }();
    return files;
}

// Creates, writes and flushes a new temporary of name in folder; its name. On a failure it is gone.
std::string WriteTemporaryIn(const Fd& folder, const std::string& name, const std::string& text, const fs::path& shown) {
    std::string temp;
    Fd fd;
    // O_EXCL refuses a name already in use, so an existing file is never written into. A clash
    // gets a new random name, four tries in all; any other error ends the loop at once.
    for (int attempt = 0; !fd; ++attempt) {
        temp = StorageManager::TemporaryName(name);
        fd = Fd(Ops().OpenAt(folder.Get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!fd && (errno != EEXIST || attempt == 3)) Fail("cannot create", shown.parent_path() / temp, errno);
    }
    // Drops the half-made temporary before throwing. The error comes by value, so the close and
    // the removal cannot change it. After a failed close fd is already empty, and the descriptor
    // is not closed a second time.
    const auto failWithout = [&](const std::string& what, int error) {
        fd = Fd();
        Ops().UnlinkAt(folder.Get(), temp.c_str(), 0);
        Fail(what, shown.parent_path() / temp, error);
    };
    const char* at = text.data();
    std::size_t left = text.size();
    // One write may take only part of the text: of 10 bytes it may accept 4, and the next round
    // offers the other 6. An empty text skips the loop and leaves an empty file.
    while (left > 0) {
        const ssize_t n = Ops().Write(fd.Get(), at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failWithout("cannot write", errno);
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    // Must come before any rename: otherwise a power cut could leave the final name pointing at a
    // file whose contents never reached the disk.
    if (Ops().Fsync(fd.Get()) != 0) failWithout("cannot flush", errno);
    // The close is checked because some file systems report a failed write only here.
    if (Ops().Close(fd.Release()) != 0) failWithout("cannot close", errno);
    return temp;
}

// Writes text under name in folder through a temporary of its own, then makes it durable there.
void WriteDurablyIn(const Fd& folder, const std::string& name, const std::string& text, const fs::path& shown) {
    const std::string temp = WriteTemporaryIn(folder, name, text, shown);
    // Both names are in the same folder, so the rename replaces the old file in one step. If the
    // flush after it fails, this function throws although the new text already stands under the
    // name.
    if (Ops().RenameAt(folder.Get(), temp.c_str(), folder.Get(), name.c_str()) != 0) {
        const int error = errno;
        Ops().UnlinkAt(folder.Get(), temp.c_str(), 0);
        Fail("cannot rename over", shown, error);
    }
    // The rename lasts only once the folder that holds it is on disk.
    if (Ops().Fsync(folder.Get()) != 0) Fail("cannot flush the folder of", shown, errno);
}
} // namespace

// TemporaryPid takes this shape apart again, so the two must change together, or leftovers of
// earlier runs are no longer found.
std::string StorageManager::TemporaryName(std::string_view fileName) {
    return "." + std::string(fileName) + "." + std::to_string(::getpid()) + "." + RandomHex16() + ".tmp";
}

bool StorageManager::IsTemporaryOf(std::string_view name, std::string_view fileName) {
    return TemporaryPid(name, fileName).has_value();
}

// The folder must exist already: it is not created here, and its absence is thrown as ENOENT.
void StorageManager::WriteDurably(const fs::path& file, const std::string& text) {
    const Fd folder = OpenFolderAt(file.parent_path(), false);
    if (!folder) Fail("cannot open the folder", file.parent_path(), ENOENT);
    WriteDurablyIn(folder, file.filename().string(), text, file);
}

// The containing folder may be a link, the file may not. An unfit file throws invalid_argument and
// stays where it is; setting it aside is left to the caller.
std::optional<std::string> StorageManager::ReadRegularFile(const fs::path& file, std::size_t limit) {
    const Fd folder = OpenFolderAt(file.parent_path(), false);
    if (!folder) return std::nullopt;
    return ReadAt(folder, file.filename().string(), file, limit);
}

std::optional<std::string> StorageManager::UserFolderName(std::string_view userId) {
    if (userId.empty()) return std::nullopt;
    // A leading '%' marks the escaped form, so an id that begins with one is escaped as well: "%x"
    // becomes "%%25x". The ids "." and ".." become "%." and "%..", which are ordinary names.
    bool plain = userId != "." && userId != ".." && userId.front() != '%';
    for (unsigned char c : userId) plain = plain && c != '/' && c != '\\' && !IsControl(c);
    if (plain && userId.size() <= MaxFileName) return std::string(userId);
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string name = "%";
    std::size_t wholeUpTo = 1;   // the end of the last whole character or escape within the prefix
    for (std::size_t i = 0; i < userId.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(userId[i]);
        // Each such byte becomes '%' and two hex digits, so "a/b" gives "%a%2Fb".
        if (c == '%' || c == '/' || c == '\\' || IsControl(c)) {
            name += '%';
            name += Hex[c >> 4];
            name += Hex[c & 15];
        } else {
            name += static_cast<char>(c);
        }
        // In UTF-8 the bytes 0x80 to 0xBF continue a character, so one ends where the next byte is
        // not of that range. For C3 A9 the cut may fall after A9 but not after C3, and it never
        // splits an escape.
        const bool characterEnds = i + 1 == userId.size() || (static_cast<unsigned char>(userId[i + 1]) & 0xC0) != 0x80;
        if (characterEnds && name.size() <= 1 + MaxPrefixBytes) wholeUpTo = name.size();
    }
    // Up to 255 bytes the full escaped text is used. A plain id of 300 letters would need 301, so
    // it is cut to a whole prefix and followed by 32 hex digits of a hash over the complete id,
    // which tells apart long ids that begin alike.
    if (name.size() <= MaxFileName) return name;
    // "%~" never stands in the other forms: '%' there always begins an escape of two hex digits.
    return name.substr(0, wholeUpTo) + "%~" + Sha256::Hex(userId).substr(0, 32);
}

std::optional<std::string> StorageManager::UserIdFromFolderName(std::string_view folderName) {
    if (folderName.empty() || folderName.front() != '%') return std::string(folderName);
    if (folderName.find("%~") != std::string_view::npos) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string id;
    // Starts behind the marking '%', so "%a%2Fb" gives "a/b". A '%' without two hex digits after
    // it is kept as it stands, and small hex letters are read too, although UserFolderName writes
    // capitals.
    for (std::size_t i = 1; i < folderName.size(); ++i) {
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

// Builds the path without touching the disk, so the folder need not exist.
std::optional<fs::path> StorageManager::UserFolder(std::string_view userId) {
    std::optional<std::string> name = UserFolderName(userId);
    if (!name) return std::nullopt;
    return Engine::Platform::PersistentDataPath() / SaveFolder / *name;
}

// The key is checked first and throws if unfit, whatever the user id. The result is empty only for
// an empty id, which is why callers that have tested Present() use it without asking.
std::optional<fs::path> StorageManager::FilePath(std::string_view userId, const std::string& key) {
    CheckKey(key);
    std::optional<fs::path> folder = UserFolder(userId);
    if (!folder) return std::nullopt;
    return *folder / key;
}

void StorageManager::Save(const std::optional<std::string>& userId, const std::string& key, const std::string& data) {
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
    SaveInFolder(Engine::Platform::PersistentDataPath(), *userId, key, val);
}

// Checks the key and the id before creating any folder, so bad input leaves no trace on disk.
// Where SaveInLocalFile logs an empty id and returns, this throws, and the caller learns that
// nothing was written.
void StorageManager::SaveInFolder(const fs::path& dataFolder, std::string_view userId, const std::string& key,
                                  const std::string& val) {
    CheckKey(key);
    const std::optional<std::string> name = UserFolderName(userId);
    if (!name) Fail("no folder for an empty user id", dataFolder / SaveFolder, EINVAL);
    const Fd folder = OpenUserFolder(dataFolder, userId, true);
    WriteDurablyIn(folder, key, val, dataFolder / SaveFolder / *name / key);
}

// An absent record and an empty one look alike here; LoadFromLocalFile keeps them apart.
std::string StorageManager::Load(const std::optional<std::string>& userId, const std::string& key) {
    return LoadFromLocalFile(userId, key).value_or(std::string());
}

std::optional<std::string> StorageManager::LoadFromLocalFile(const std::optional<std::string>& userId,
                                                             const std::string& key) {
    if (!Present(userId)) {
        ZLog::E(TAG, "LoadFromLocalFile; userId==null");
        return std::nullopt;
    }
    const fs::path file = *FilePath(*userId, key);
    // A write still queued is what the file holds once the writer is through.
    if (std::optional<std::string> queued = StorageWriter::Pending(file.string())) return queued;
    Fd folder;
    try {
        folder = OpenUserFolder(Engine::Platform::PersistentDataPath(), *userId, false);
    } catch (const fs::filesystem_error& error) {
        // Save/ as a file (or a data folder that is one): nothing stored, and saves say why.
        if (error.code() == std::errc::not_a_directory) return std::nullopt;
        // Other failures, such as a refused permission, must reach the caller: answering nothing
        // would make a player with records look like one without.
        throw;
    }
    if (!folder) return std::nullopt;
    // Only invalid_argument is caught, so a read that failed for a passing cause never moves a
    // good record away.
    try {
        return ReadAt(folder, key, file, MaxRecordBytes);
    } catch (const std::invalid_argument& notARecord) {
        // The unfit entry is moved before nothing is returned, because the next save of this key
        // would otherwise rename over it.
        std::optional<fs::path> aside;
        try {
            aside = SetAside(*userId, key);
        } catch (const std::exception& error) {
            ZLog::E(TAG, "Load " + key + ": " + file.string() + " is " + notARecord.what() +
                             ", not a record, and cannot be set aside (" + error.what() + "); not read");
            // With the entry still in place, the load must not look like an absent record, so it
            // throws instead.
            throw fs::filesystem_error("not a record", file, std::make_error_code(std::errc::invalid_argument));
        }
        ZLog::E(TAG, "Load " + key + ": " + file.string() + " is " + notARecord.what() + ", not a record; set aside unread" +
                         (aside ? " as " + aside->string() : std::string()));
        return std::nullopt;
    }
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
    const fs::path file = *FilePath(*userId, key);
    const Fd folder = OpenUserFolder(Engine::Platform::PersistentDataPath(), *userId, false);
    if (!folder) return;
    // A file already gone is as good as removed.
    if (Ops().UnlinkAt(folder.Get(), key.c_str(), 0) != 0 && errno != ENOENT) Fail("cannot remove", file, errno);
}

void StorageManager::ClearAllUserLocalStorage(const std::optional<std::string>& userId) {
    if (!Present(userId)) return;
    // The folder must be a real one: remove_all of a link removes only the link.
    const Fd folder = OpenUserFolder(Engine::Platform::PersistentDataPath(), *userId, false);
    // The open folder serves as proof that the path is a real folder; the removal itself goes by
    // path. Everything inside goes, set-aside copies and the unacknowledged list included.
    if (std::optional<fs::path> path = UserFolder(*userId); folder && path) fs::remove_all(*path);
}

std::optional<fs::path> StorageManager::SetAside(const std::string& userId, const std::string& key) {
    const fs::path file = *FilePath(userId, key);
    const Fd folder = OpenUserFolder(Engine::Platform::PersistentDataPath(), userId, false);
    struct stat st {};
    if (!folder || Ops().StatAt(folder.Get(), key.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    // Looks for the first free number, because a rename would silently replace an earlier copy:
    // with -1 and -2 taken, the entry becomes -3. Renaming also works for links, FIFOs and
    // folders, which could not be copied as text.
    for (int n = 1;; ++n) {
        const std::string aside = key + ".unreadable-" + std::to_string(n);
        if (Ops().StatAt(folder.Get(), aside.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
        if (Ops().RenameAt(folder.Get(), key.c_str(), folder.Get(), aside.c_str()) != 0)
            Fail("cannot set aside", file, errno);
        return file.parent_path() / aside;
    }
}

int StorageManager::RemoveTemporaries(std::string_view userId) {
    try {
        const Fd folder = OpenUserFolder(Engine::Platform::PersistentDataPath(), userId, false);
        return folder ? RemoveTemporariesFrom(folder, UserFolderFiles()) : 0;
    } catch (const std::exception&) {
        return 0;   // a folder that cannot be opened holds nothing this run will read
    }
}

// For a folder that is not a user's: the caller names the files whose temporaries may go. Like
// RemoveTemporaries it never throws and answers 0 when the folder cannot be opened.
int StorageManager::RemoveTemporariesIn(const fs::path& folder, const std::vector<std::string>& fileNames) {
    try {
        const Fd open = OpenFolderAt(folder, false);
        return open ? RemoveTemporariesFrom(open, fileNames) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Unlike a record, an unfit file here is not set aside: the exceptions of ReadAt go to the caller.
std::optional<std::string> StorageManager::LoadUnacknowledged(std::string_view userId) {
    std::optional<fs::path> folderPath = UserFolder(userId);
    if (!folderPath) return std::nullopt;
    if (std::optional<std::string> queued = StorageWriter::Pending((*folderPath / UnacknowledgedFile).string()))
        return queued;
    const Fd folder = OpenUserFolder(Engine::Platform::PersistentDataPath(), userId, false);
    if (!folder) return std::nullopt;
    return ReadAt(folder, UnacknowledgedFile, *folderPath / UnacknowledgedFile, MaxRecordBytes);
}

void StorageManager::SaveUnacknowledged(std::string_view userId, const std::string& text) {
    SaveUnacknowledgedIn(Engine::Platform::PersistentDataPath(), userId, text);
}

void StorageManager::SaveUnacknowledgedIn(const fs::path& dataFolder, std::string_view userId, const std::string& text) {
    const std::optional<std::string> name = UserFolderName(userId);
    // An empty id is passed over silently here, where SaveInFolder throws.
    if (!name) return;
    const Fd folder = OpenUserFolder(dataFolder, userId, true);
    WriteDurablyIn(folder, UnacknowledgedFile, text, dataFolder / SaveFolder / *name / UnacknowledgedFile);
}

// Keeps the user's folder open, so all later calls reach the same folder even if its path is
// renamed meanwhile. Nothing is returned when a folder is missing and create is false; an empty id
// throws.
std::optional<StorageManager::Folder> StorageManager::Folder::Open(const fs::path& dataFolder, std::string_view userId,
                                                                  bool create) {
    const std::optional<std::string> name = UserFolderName(userId);
    if (!name) Fail("no folder for an empty user id", dataFolder / SaveFolder, EINVAL);
    Fd data = OpenFolderAt(dataFolder, create);
    if (!data) return std::nullopt;
    Fd save = OpenSubfolder(data, SaveFolder, dataFolder / SaveFolder, create);
    if (!save) return std::nullopt;
    const fs::path path = dataFolder / SaveFolder / *name;
    Fd user = OpenSubfolder(save, *name, path, create);
    if (!user) return std::nullopt;
    // Ownership of the descriptor passes to the Folder. The two outer folders are closed on
    // return, which the inner one does not need.
    return Folder(user.Release(), path);
}

StorageManager::Folder::Folder(Folder&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _path(std::move(other._path)) {}

StorageManager::Folder& StorageManager::Folder::operator=(Folder&& other) noexcept {
    // Without this test, assigning a Folder to itself would close the descriptor it goes on using.
    if (this != &other) {
        if (_fd >= 0) Ops().Close(_fd);
        _fd = std::exchange(other._fd, -1);
        _path = std::move(other._path);
    }
    return *this;
}

StorageManager::Folder::~Folder() {
    if (_fd >= 0) Ops().Close(_fd);
}

// Leaves the text flushed under a temporary name, which is returned. It takes the final name only
// through Rename(), and that lasts only after Flush(), so several files can be prepared before the
// first is replaced.
std::string StorageManager::Folder::WriteTemporary(std::string_view name, const std::string& text) const {
    // The helper wants an Fd, which closes what it holds; a duplicate keeps the Folder's own
    // descriptor open.
    const Fd borrowed(::dup(_fd));
    if (!borrowed) Fail("cannot use the folder", _path, errno);
    return WriteTemporaryIn(borrowed, std::string(name), text, _path / name);
}

std::optional<std::string> StorageManager::Folder::Read(const std::string& name, std::size_t limit) const {
    const Fd borrowed(::dup(_fd));
    if (!borrowed) Fail("cannot use the folder", _path, errno);
    return ReadAt(borrowed, name, _path / name, limit);
}

// False for links and folders, and also when the look itself fails.
bool StorageManager::Folder::HasFile(const std::string& name) const {
    struct stat st {};
    return Ops().StatAt(_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// True for an entry of whatever kind, even a link to nothing, so SetAside() does not rename over
// one.
bool StorageManager::Folder::HasEntry(const std::string& name) const {
    struct stat st {};
    return Ops().StatAt(_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Replaces an entry already standing under the new name.
void StorageManager::Folder::Rename(const std::string& from, const std::string& to) const {
    if (Ops().RenameAt(_fd, from.c_str(), _fd, to.c_str()) != 0) Fail("cannot rename " + from + " over", _path / to, errno);
}

void StorageManager::Folder::Remove(const std::string& name) const {
    if (Ops().UnlinkAt(_fd, name.c_str(), 0) != 0 && errno != ENOENT) Fail("cannot remove", _path / name, errno);
}

// Does not check that the name exists: an absent one makes Rename() throw, where
// StorageManager::SetAside returns nothing.
void StorageManager::Folder::SetAside(const std::string& name) const {
    for (int n = 1;; ++n) {
        const std::string aside = name + ".unreadable-" + std::to_string(n);
        if (HasEntry(aside)) continue;
        Rename(name, aside);
        return;
    }
}

// Makes the renames and removals done so far last through a power cut. It does not cover file
// contents, which WriteTemporary() has flushed already.
void StorageManager::Folder::Flush() const {
    if (Ops().Fsync(_fd) != 0) Fail("cannot flush the folder", _path, errno);
}

} // namespace Quillfen
