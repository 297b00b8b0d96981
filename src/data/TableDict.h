// The rows of one loaded table: enumerated in file order, looked up by Id (a binary search) without
// allocating. Built only from rows whose Ids are unique, so a table is either whole or not there at
// all. Rows already in Id order, as every shipped table is, need no index beside them.
#pragma once

#include "data/TableBlock.h"
#include "data/TableDictBase.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen {

template <class T>
class TableDict final : public TableDictBase {
public:
    // The dict, or null with `error` naming the first repeated Id and both row numbers (from 1).
    // `block` holds what the rows' compact lists point into, if anything.
    [[nodiscard]] static std::unique_ptr<TableDict> Build(std::vector<T> rows, std::string& error, TableBlock block = {}) {
        std::unique_ptr<TableDict> dict(new TableDict());
        const bool ascending = std::is_sorted(rows.begin(), rows.end(), [](const T& a, const T& b) { return a.Id < b.Id; });
        if (ascending) {
            // The usual table: rows in Id order are their own index, searched in place.
            for (std::size_t i = 1; i < rows.size(); ++i)
                if (rows[i].Id == rows[i - 1].Id) return Repeated(i - 1, i, rows[i].Id, error);
        } else {
            dict->_index.reserve(rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) dict->_index.push_back({rows[i].Id, static_cast<std::uint32_t>(i)});
            std::sort(dict->_index.begin(), dict->_index.end());
            // Of the Ids that repeat, the one whose second row comes first in the file is named.
            std::optional<std::size_t> first;   // into _index: the first of that Id's rows
            for (std::size_t k = 1; k < dict->_index.size(); ++k) {
                const Entry& e = dict->_index[k];
                if (e.id != dict->_index[k - 1].id || (k >= 2 && e.id == dict->_index[k - 2].id)) continue;
                if (!first || e.row < dict->_index[*first + 1].row) first = k - 1;
            }
            if (first) {
                const Entry& a = dict->_index[*first];
                return Repeated(a.row, dict->_index[*first + 1].row, a.id, error);
            }
        }
        dict->_rows = std::move(rows);
        dict->_block = std::move(block);
        return dict;
    }

    const T* Find(std::int32_t id) const {
        if (_index.empty()) {
            const auto it = std::lower_bound(_rows.begin(), _rows.end(), id, [](const T& row, std::int32_t v) { return row.Id < v; });
            return it != _rows.end() && it->Id == id ? &*it : nullptr;
        }
        const auto it = std::lower_bound(_index.begin(), _index.end(), Entry{id, 0});
        return it != _index.end() && it->id == id ? &_rows[it->row] : nullptr;
    }
    bool Contains(std::int32_t id) const { return Find(id) != nullptr; }
    std::size_t Count() const override { return _rows.size(); }
    const std::vector<T>& Rows() const { return _rows; }   // file order

    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }

private:
    struct Entry {
        std::int32_t id;
        std::uint32_t row;   // into _rows
        friend auto operator<=>(const Entry&, const Entry&) = default;
    };

    static std::unique_ptr<TableDict> Repeated(std::size_t first, std::size_t second, std::int32_t id, std::string& error) {
        error = "rows " + std::to_string(first + 1) + " and " + std::to_string(second + 1) + " have the same Id " +
                std::to_string(id);
        return nullptr;
    }

    TableDict() = default;
    TableBlock _block;   // declared before the rows, so that it goes after them
    std::vector<T> _rows;
    std::vector<Entry> _index;   // by Id; empty when the rows themselves are in Id order
};

} // namespace Quillfen
