// A table column's list of 32-bit integers, kept at the narrowest width that holds every value
// (1, 2 or 4 bytes): a board's positions and blanks are small numbers, and a table of tens of
// thousands of boards holds a million of them. The table reader puts the values into its table's
// TableBlock; a list made or copied anywhere else owns a block of its own. Read by index;
// push_back and pop_back rebuild the list, for the few short lists made by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace Quillfen {

class TableBlock;

class IntList {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::int32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::int32_t;

        const_iterator() = default;
        std::int32_t operator*() const { return (*_list)[_index]; }
        std::int32_t operator[](difference_type n) const { return (*_list)[_index + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { return ++_index, *this; }
        const_iterator operator++(int) { return {_list, _index++}; }
        const_iterator& operator--() { return --_index, *this; }
        const_iterator operator--(int) { return {_list, _index--}; }
        const_iterator& operator+=(difference_type n) { return _index += static_cast<std::size_t>(n), *this; }
        const_iterator& operator-=(difference_type n) { return _index -= static_cast<std::size_t>(n), *this; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) {
            return static_cast<difference_type>(a._index) - static_cast<difference_type>(b._index);
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a._index == b._index; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a._index <=> b._index; }

    private:
        friend class IntList;
        const_iterator(const IntList* list, std::size_t index) : _list(list), _index(index) {}
        const IntList* _list = nullptr;
        std::size_t _index = 0;
    };
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using iterator = const_iterator;

    IntList() = default;
    IntList(std::initializer_list<std::int32_t> values) : IntList(std::span<const std::int32_t>(values)) {}
    explicit IntList(std::span<const std::int32_t> values);
    // The values kept in `block`, which must outlive the list (and every list moved from it).
    IntList(std::span<const std::int32_t> values, TableBlock& block);
    // `size` values already laid out at `width` bytes each (1, 2 or 4) in a table's block.
    static IntList InBlock(const std::byte* data, std::size_t size, std::uint8_t width) {
        IntList list;
        list._data = size ? data : nullptr;
        list._size = static_cast<std::uint32_t>(size);
        list._width = width;
        return list;
    }
    IntList(const IntList& other);   // a copy owns its values
    IntList& operator=(const IntList& other);
    IntList(IntList&& other) noexcept
        : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0)), _width(other._width),
          _owned(std::exchange(other._owned, false)) {}
    IntList& operator=(IntList&& other) noexcept {
        if (this != &other) {
            Release();
            _data = std::exchange(other._data, nullptr);
            _size = std::exchange(other._size, 0);
            _width = other._width;
            _owned = std::exchange(other._owned, false);
        }
        return *this;
    }
    ~IntList() { Release(); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::int32_t operator[](std::size_t i) const {
        switch (_width) {
        case 1: return Load<std::int8_t>(i);
        case 2: return Load<std::int16_t>(i);
        default: return Load<std::int32_t>(i);
        }
    }
    std::int32_t front() const { return (*this)[0]; }
    std::int32_t back() const { return (*this)[_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

    void push_back(std::int32_t value);
    void pop_back();
    std::vector<std::int32_t> ToVector() const { return {begin(), end()}; }
    std::size_t BlockBytes() const { return std::size_t{_size} * _width; }   // bytes the values take

    friend bool operator==(const IntList& a, const IntList& b);

private:
    template <class Narrow>
    std::int32_t Load(std::size_t i) const {
        Narrow v;
        std::memcpy(&v, _data + i * sizeof(Narrow), sizeof(Narrow));
        return v;
    }
    // `values` at the width that holds them all, in bytes from `allocate`; none when empty.
    template <class Allocate>
    void Assign(std::span<const std::int32_t> values, Allocate allocate);
    void Release() {
        if (_owned) delete[] _data;
        _data = nullptr;
        _size = 0;
        _owned = false;
    }

    const std::byte* _data = nullptr;
    std::uint32_t _size = 0;
    std::uint8_t _width = 1;   // bytes a value takes
    bool _owned = false;       // _data is this list's own, not its table's

};

} // namespace Quillfen
