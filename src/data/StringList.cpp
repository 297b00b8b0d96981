/*
 * Packs strings into one run of bytes and copies, measures or rebuilds such runs. Assign picks the
 * layout and takes its bytes from the caller's allocator: the heap, for a run the list must free,
 * or a table's block, which it must not. Edits build a whole new list from views of the old one,
 * then move it in.
 */
#include "data/StringList.h"

#include "data/TableBlock.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Quillfen {

namespace {
char* OwnBytes(std::size_t bytes) { return new char[bytes]; }
} // namespace

// Expects a freshly constructed list: it neither frees an old run nor sets _owned, which is left
// to the constructors.
template <class Allocate>
void StringList::Assign(std::span<const std::string_view> items, Allocate allocate) {
    std::size_t total = 0;
    for (std::string_view item : items) total += item.size();
    // Half the 32-bit range, so the count and each end offset fit their std::uint32_t.
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max() / 2;
    if (items.size() > kMax || total > kMax) throw std::length_error("StringList: too large");
    _size = static_cast<std::uint32_t>(items.size());
    if (items.empty()) return;
    // A length of 65535 or more cannot go into _width, so even equal strings that long take the
    // offset layout.
    const bool uniform = items[0].size() < kVaried &&
                         std::ranges::all_of(items, [&](std::string_view s) { return s.size() == items[0].size(); });
    if (uniform) {
        _width = static_cast<std::uint16_t>(items[0].size());
        if (total == 0) return;
        char* out = allocate(total);
        _data = out;
        for (std::string_view item : items) out = std::copy(item.begin(), item.end(), out);
        return;
    }
    _width = kVaried;
    // "ab" and "c" take 11 bytes: the ends 2 and 3 in four bytes each, then "abc".
    char* run = allocate(items.size() * sizeof(std::uint32_t) + total);
    char* out = run + items.size() * sizeof(std::uint32_t);
    std::uint32_t end = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out = std::copy(items[i].begin(), items[i].end(), out);
        end += static_cast<std::uint32_t>(items[i].size());
        std::memcpy(run + i * sizeof end, &end, sizeof end);
    }
    _data = run;
}

StringList::StringList(std::span<const std::string_view> items) {
    Assign(items, OwnBytes);
    _owned = _data != nullptr;
}

StringList::StringList(const std::vector<std::string>& items) {
    const std::vector<std::string_view> views(items.begin(), items.end());
    Assign(views, OwnBytes);
    _owned = _data != nullptr;
}

StringList::StringList(std::span<const std::string_view> items, TableBlock& block) {
    // _owned stays false, so Release leaves the block's bytes alone.
    Assign(items, [&](std::size_t bytes) { return reinterpret_cast<char*>(block.Allocate(bytes)); });
}

StringList::StringList(const StringList& other) : _size(other._size), _width(other._width) {
    if (other._data) {
        char* own = OwnBytes(other.BlockBytes());
        std::memcpy(own, other._data, other.BlockBytes());
        _data = own;
        _owned = true;
    }
}

StringList& StringList::operator=(const StringList& other) {
    // The copy is complete before the old run is released, so a failed allocation leaves this list
    // unchanged.
    if (this != &other) *this = StringList(other);
    return *this;
}

std::size_t StringList::BlockBytes() const {
    if (_size == 0) return 0;
    if (_width != kVaried) return std::size_t{_size} * _width;
    // The last end offset is also the total length of the strings.
    return _size * sizeof(std::uint32_t) + End(_size - 1);
}

void StringList::push_back(std::string_view item) {
    std::vector<std::string_view> views = Views();
    views.push_back(item);
    *this = StringList(views);   // built before the old run (which the views point into) goes
}

void StringList::pop_back() {
    std::vector<std::string_view> views = Views();
    views.pop_back();
    *this = StringList(views);
}

// Compares string by string, so an owned list can equal one in a block.
bool operator==(const StringList& a, const StringList& b) { return std::ranges::equal(a, b); }

} // namespace Quillfen
