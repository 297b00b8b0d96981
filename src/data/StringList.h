// A table column's list of strings, kept back to back in one run of bytes: a board's cells hold
// one character each, and a string object per cell cost ten times the character. When every
// string has the same length (the usual case: one CJK character, four-character idioms) the run
// is the bytes alone; otherwise the end offsets come first. The table reader puts the run into its
// table's TableBlock; a list made or copied anywhere else owns a run of its own. Read by index;
// push_back and pop_back rebuild the list, for the few short lists made by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quillfen {

class TableBlock;

class StringList {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return (*_list)[_index]; }
        std::string_view operator[](difference_type n) const { return (*_list)[_index + static_cast<std::size_t>(n)]; }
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
        friend class StringList;
        const_iterator(const StringList* list, std::size_t index) : _list(list), _index(index) {}
        const StringList* _list = nullptr;
        std::size_t _index = 0;
    };
    using value_type = std::string_view;
    using size_type = std::size_t;
    using iterator = const_iterator;

    StringList() = default;
    StringList(std::initializer_list<std::string_view> items) : StringList(std::span<const std::string_view>(items)) {}
    explicit StringList(std::span<const std::string_view> items);
    explicit StringList(const std::vector<std::string>& items);
    // The strings kept in `block`, which must outlive the list (and every list moved from it).
    StringList(std::span<const std::string_view> items, TableBlock& block);
    // `size` strings of `width` (below 65535) bytes each, already back to back in a table's block.
    static StringList InBlock(const char* data, std::size_t size, std::size_t width) {
        StringList list;
        list._data = size && width ? data : nullptr;
        list._size = static_cast<std::uint32_t>(size);
        list._width = static_cast<std::uint16_t>(width);
        return list;
    }
    StringList(const StringList& other);   // a copy owns its strings
    StringList& operator=(const StringList& other);
    StringList(StringList&& other) noexcept
        : _data(std::exchange(other._data, nullptr)), _size(std::exchange(other._size, 0)),
          _width(std::exchange(other._width, 0)), _owned(std::exchange(other._owned, false)) {}
    StringList& operator=(StringList&& other) noexcept {
        if (this != &other) {
            Release();
            _data = std::exchange(other._data, nullptr);
            _size = std::exchange(other._size, 0);
            _width = std::exchange(other._width, 0);
            _owned = std::exchange(other._owned, false);
        }
        return *this;
    }
    ~StringList() { Release(); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::string_view operator[](std::size_t i) const {
        if (_width != kVaried) return {_data + i * _width, _width};
        const std::size_t begin = i == 0 ? 0 : End(i - 1);
        return {Bytes() + begin, End(i) - begin};
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[_size - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _size}; }

    void push_back(std::string_view item);
    void pop_back();
    std::vector<std::string> ToVector() const { return {begin(), end()}; }
    std::size_t BlockBytes() const;   // bytes the strings (and their offsets) take

    friend bool operator==(const StringList& a, const StringList& b);

private:
    static constexpr std::uint16_t kVaried = 0xFFFF;   // _width when the lengths differ (or one is that long)

    std::uint32_t End(std::size_t i) const {
        std::uint32_t end;
        std::memcpy(&end, _data + i * sizeof end, sizeof end);
        return end;
    }
    const char* Bytes() const { return _data + _size * sizeof(std::uint32_t); }
    // `items` in bytes from `allocate`; none when empty or every string is empty.
    template <class Allocate>
    void Assign(std::span<const std::string_view> items, Allocate allocate);
    void Release() {
        if (_owned) delete[] _data;
        _data = nullptr;
        _size = 0;
        _width = 0;
        _owned = false;
    }
    std::vector<std::string_view> Views() const { return {begin(), end()}; }

    const char* _data = nullptr;
    std::uint32_t _size = 0;
    std::uint16_t _width = 0;   // the length of every string, or kVaried
    bool _owned = false;        // _data is this list's own, not its table's
};

} // namespace Quillfen
