/*
 * Starts a chunk of 64 KiB, or more for a larger request; earlier chunks stay put.
 */
#include "data/TableBlock.h"

#include <algorithm>

namespace Quillfen {

void TableBlock::NewChunk(std::size_t atLeast) {
    _size = std::max(kChunkBytes, atLeast);
    _extra += _size - kChunkBytes;
    _chunks.emplace_back(new std::byte[_size]);
    _used = _start = 0;
}

} // namespace Quillfen
