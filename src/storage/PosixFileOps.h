// The real file system calls, as the game makes them (FileOps over the POSIX *at calls).
#pragma once

#include "storage/FileOps.h"

namespace Quillfen {

class PosixFileOps final : public FileOps {
public:
    int OpenAt(int dir, const char* name, int flags, mode_t mode) override;
    int StatAt(int dir, const char* name, struct stat* st, int flags) override;
    int Fstat(int fd, struct stat* st) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int MkdirAt(int dir, const char* name, mode_t mode) override;
    int RenameAt(int fromDir, const char* from, int toDir, const char* to) override;
    int UnlinkAt(int dir, const char* name, int flags) override;
};

} // namespace Quillfen
