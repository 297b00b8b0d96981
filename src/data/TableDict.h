// The rows of one loaded table: enumerated in file order, looked up by Id without allocating.
// Built only from rows whose Ids are unique, so a table is either whole or not there at all.
#pragma once

#include "data/TableDictBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quillfen {

template <class T>
class TableDict final : public TableDictBase {
public:
    // The dict, or null with `error` naming the first repeated Id and both row numbers (from 1).
    static std::unique_ptr<TableDict> Build(std::vector<T> rows, std::string& error) {
        std::unique_ptr<TableDict> dict(new TableDict());
        dict->_index.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto [it, added] = dict->_index.emplace(rows[i].Id, i);
            if (!added) {
                error = "rows " + std::to_string(it->second + 1) + " and " + std::to_string(i + 1) +
                        " have the same Id " + std::to_string(rows[i].Id);
                return nullptr;
            }
        }
        dict->_rows = std::move(rows);
        return dict;
    }

    const T* Find(std::int32_t id) const {
        const auto it = _index.find(id);
        return it == _index.end() ? nullptr : &_rows[it->second];
    }
    bool Contains(std::int32_t id) const { return _index.contains(id); }
    std::size_t Count() const override { return _rows.size(); }
    const std::vector<T>& Rows() const { return _rows; }   // file order

    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }

private:
    TableDict() = default;
    std::vector<T> _rows;
    std::unordered_map<std::int32_t, std::size_t> _index;
};

} // namespace Quillfen
