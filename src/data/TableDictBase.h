// The type-erased base of a loaded table, so that TableManager can hold every table in one map.
#pragma once

#include <cstddef>

namespace Quillfen {

class TableDictBase {
public:
    virtual ~TableDictBase() = default;
    virtual std::size_t Count() const = 0;
};

} // namespace Quillfen
