// The bytes of a loaded table's compact lists (IntList, StringList), in a few big chunks: a table
// of tens of thousands of boards would otherwise make five small heap blocks a row. The lists
// only point into it, so it lives as long as the rows do: TableDict keeps the two together.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Quillfen {

class TableBlock {
public:
    TableBlock() = default;
    TableBlock(TableBlock&&) noexcept = default;
    TableBlock& operator=(TableBlock&&) noexcept = default;

    // Room for `bytes` (aligned for 32-bit values) that stays where it is until the block goes.
    std::byte* Allocate(std::size_t bytes) {
        std::byte* room = Reserve(bytes);
        Commit(bytes);
        return room;
    }
    // Room for at most `bytes` at the end of the block, for a list whose size shows as it is
    // read; Commit keeps what was used of it, and the next Reserve or Allocate reuses the rest.
    std::byte* Reserve(std::size_t bytes) {
        _start = (_used + 3) & ~std::size_t{3};
        if (_chunks.empty() || _start + bytes > _size) NewChunk(bytes);
        return _chunks.back().get() + _start;
    }
    void Commit(std::size_t used) { _used = _start + used; }
    std::size_t Bytes() const { return _chunks.size() * kChunkBytes + _extra; }   // held in all chunks

private:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    void NewChunk(std::size_t atLeast);

    std::vector<std::unique_ptr<std::byte[]>> _chunks;
    std::size_t _size = 0;    // of the last chunk
    std::size_t _used = 0;    // of the last chunk
    std::size_t _start = 0;   // of the last room reserved
    std::size_t _extra = 0;   // bytes of chunks made larger than kChunkBytes, beyond it
};

} // namespace Quillfen
