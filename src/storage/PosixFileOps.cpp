/*
 * Passes each operation straight to its POSIX call, so results and errno reach the caller
 * unchanged. Nothing is retried or completed here: a read or write may move fewer bytes than
 * asked, or be interrupted by a signal, and the caller has to deal with both.
 */
#include "storage/PosixFileOps.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Quillfen {

int PosixFileOps::OpenAt(int dir, const char* name, int flags, mode_t mode) { return ::openat(dir, name, flags, mode); }
int PosixFileOps::StatAt(int dir, const char* name, struct stat* st, int flags) { return ::fstatat(dir, name, st, flags); }
int PosixFileOps::Fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
ssize_t PosixFileOps::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t PosixFileOps::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int PosixFileOps::Fsync(int fd) { return ::fsync(fd); }
int PosixFileOps::Close(int fd) { return ::close(fd); }
int PosixFileOps::MkdirAt(int dir, const char* name, mode_t mode) { return ::mkdirat(dir, name, mode); }
// An existing target is replaced in one step, which putting a temporary over its record depends
// on.
int PosixFileOps::RenameAt(int fromDir, const char* from, int toDir, const char* to) {
    return ::renameat(fromDir, from, toDir, to);
}
int PosixFileOps::UnlinkAt(int dir, const char* name, int flags) { return ::unlinkat(dir, name, flags); }

} // namespace Quillfen
