/*
 * Maps a regular file read-only and hands out shared ownership of the mapping, which the
 * destructor removes. Failures come back as null with the reason in the error string.
 */
#include "engine/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Quillfen::Engine {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = file.string() + ": not a regular file";
        ::close(fd);
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    void* bytes = nullptr;
    // mmap rejects a length of zero, so an empty file keeps a null pointer and still counts as
    // opened.
    if (size > 0) {
        bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes == MAP_FAILED) {
            // The message is built before close, which may change errno.
            error = file.string() + ": cannot be mapped: " + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
        ::madvise(bytes, size, MADV_SEQUENTIAL);   // read once, front to back
    }
    ::close(fd);   // the mapping stays without it
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const char*>(bytes), size));
}

MappedFile::~MappedFile() {
    if (_bytes) ::munmap(const_cast<char*>(_bytes), _size);
}

} // namespace Quillfen::Engine
