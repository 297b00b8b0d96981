// Base of every table row: the row's key, unique within its table. Rows are shared and read-only;
// a string or list column that the file leaves out is empty, a number column 0.
#pragma once

#include <cstdint>

namespace Quillfen {

struct TableDataItemBase {
    std::int32_t Id = 0;
};

} // namespace Quillfen
