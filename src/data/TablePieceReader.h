// A big table read a piece of whole rows at a time, for TableReader: the text is cut after rows
// that end a line (as the generator writes them, one a line), each piece is parsed on its own by
// simdjson's On-Demand parser, and the lists go straight into the table's block. So the parser's
// working memory is that of a piece, not some times the whole text, and no tree is built.
// It takes only what the DOM path takes, and in the same way; for anything else (a layout that
// cuts a row, a column the class lacks, an escape in a key, any fault) it gives nothing, and
// TableReader reads the text whole, which gives the rows or the reason as it always did.
#pragma once

#include "data/TableReader.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace Quillfen {

class TablePieceReader {
public:
    TablePieceReader() = delete;
    // The rows, or nothing; `pieceBytes` is about the size of a piece.
    template <class T>
    [[nodiscard]] static std::optional<TableReadResult<T>> Read(std::string_view text, std::size_t pieceBytes);
};

} // namespace Quillfen
