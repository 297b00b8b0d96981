#include "engine/FolderLock.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Quillfen::Engine {

namespace {
namespace fs = std::filesystem;

struct State {
    int fd = -1;
    bool writable = false;
    fs::path file;
};

State& S() {
    static State state;
    return state;
}

std::optional<long> ParsePid(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    long pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    if (error != std::errc() || pid <= 0 || end == text.data()) return std::nullopt;
    return pid;
}

// /proc/locks lines read "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF" (device in hex, inode in
// decimal); a waiter's line has "->" after the number.
std::optional<long> HolderInKernelList(dev_t device, ino_t inode) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, pid, where;
        if (!(words >> number >> kind) || kind != "FLOCK") continue;
        if (!(words >> mode >> access >> pid >> where)) continue;
        unsigned deviceMajor = 0, deviceMinor = 0;
        unsigned long ino = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%lu", &deviceMajor, &deviceMinor, &ino) != 3) continue;
        // major() and minor() are macros in some C libraries (musl): never qualified.
        if (deviceMajor == major(device) && deviceMinor == minor(device) && ino == inode) return ParsePid(pid);
    }
    return std::nullopt;
}

FolderLock::Attempt Unavailable(const fs::path& file, std::string reason) {
    FolderLock::Attempt attempt;
    attempt.file = file;
    attempt.reason = std::move(reason);
    return attempt;
}

} // namespace

FolderLock::Attempt FolderLock::Acquire(const fs::path& folder, std::string_view fileName) {
    State& s = S();
    const fs::path file = folder / fileName;
    if (s.fd >= 0 && s.file == file) return {Outcome::Locked, file, std::nullopt, {}};
    Release();

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return Unavailable(file, "the folder cannot be made (" + (ec ? ec.message() : std::string("not a folder")) + ")");
    // Without following a link or waiting on a FIFO: only a regular file is a lock file.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    bool writable = true;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A read-only folder: a lock file an earlier run made still locks, only its pid stays.
        writable = false;
        fd = open(file.c_str(), O_RDONLY | flags);
    }
    if (fd < 0) return Unavailable(file, std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Unavailable(file, "not a regular file");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return {Outcome::HeldElsewhere, file, HolderOf(file), {}};
        return Unavailable(file, std::strerror(error));
    }
    if (writable) {
        // The text a dead holder left goes: the file names the process that holds it now.
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
            writable = false;
    }
    s.fd = fd;
    s.writable = writable;
    s.file = file;
    return {Outcome::Locked, file, std::nullopt, {}};
}

void FolderLock::Release() {
    State& s = S();
    if (s.fd < 0) return;
    if (s.writable && ftruncate(s.fd, 0) != 0) {
        // The pid text stays behind; the next holder writes its own over it.
    }
    close(s.fd);   // the lock goes with the last descriptor of the file
    s = State{};
}

bool FolderLock::Held() { return S().fd >= 0; }

const fs::path& FolderLock::File() { return S().file; }

std::optional<long> FolderLock::HolderOf(const fs::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) == 0)
        if (std::optional<long> pid = HolderInKernelList(info.st_dev, info.st_ino)) return pid;
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return ParsePid(text);
}

} // namespace Quillfen::Engine
