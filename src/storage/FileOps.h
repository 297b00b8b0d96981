// The file system calls the store makes, one virtual each, so that a test can watch their order
// or make one of them fail. Each returns what its POSIX call returns and leaves errno set on a
// failure. The game uses PosixFileOps; Install swaps in another for a test.
#pragma once

#include <cstddef>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

namespace Quillfen {

class FileOps {
public:
    virtual ~FileOps() = default;

    virtual int OpenAt(int dir, const char* name, int flags, mode_t mode) = 0;
    virtual int StatAt(int dir, const char* name, struct stat* st, int flags) = 0;
    virtual int Fstat(int fd, struct stat* st) = 0;
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int MkdirAt(int dir, const char* name, mode_t mode) = 0;
    virtual int RenameAt(int fromDir, const char* from, int toDir, const char* to) = 0;
    virtual int UnlinkAt(int dir, const char* name, int flags) = 0;

    // The calls in force; install only while no save is running. Null: the real calls again.
    static FileOps& Current();
    static void Install(std::shared_ptr<FileOps> ops);
};

} // namespace Quillfen
