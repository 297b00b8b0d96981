// A file mapped read-only into memory: the bytes of a big resource that is read once (a question
// table of tens of thousands of boards) without copying them onto the heap first. The mapping
// goes with the last owner. The file must not shrink while it is mapped; the game's own resources
// never change while it runs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Quillfen::Engine {

class MappedFile {
public:
    // The whole file, or null with `error` naming the file and the reason.
    [[nodiscard]] static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& file, std::string& error);
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view Bytes() const { return {_bytes, _size}; }

private:
    MappedFile(const char* bytes, std::size_t size) : _bytes(bytes), _size(size) {}
    const char* _bytes;   // null for an empty file, which is not mapped
    std::size_t _size;
};

} // namespace Quillfen::Engine
