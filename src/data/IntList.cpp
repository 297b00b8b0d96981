/*
 * Packs integers into the smallest of three widths that fits both their least and greatest value.
 * The two constructors from values go through Assign and differ in where the bytes come from:
 * new[] for a list that owns them, or the table's block, whose bytes the list does not free.
 */
#include "data/IntList.h"

#include "data/TableBlock.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Quillfen {

namespace {

template <class Narrow>
bool Fits(std::int32_t lo, std::int32_t hi) {
    return lo >= std::numeric_limits<Narrow>::min() && hi <= std::numeric_limits<Narrow>::max();
}

template <class Narrow>
void Store(std::byte* out, std::span<const std::int32_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto v = static_cast<Narrow>(values[i]);
        std::memcpy(out + i * sizeof(Narrow), &v, sizeof(Narrow));
    }
}

std::byte* OwnBytes(std::size_t bytes) { return new std::byte[bytes]; }

} // namespace

template <class Allocate>
void IntList::Assign(std::span<const std::int32_t> values, Allocate allocate) {
    if (values.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("IntList: too many values");
    _size = static_cast<std::uint32_t>(values.size());
    if (values.empty()) return;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // For {3, 200} the 200 exceeds 127, so both values take 2 bytes and the block is 4 bytes.
    _width = Fits<std::int8_t>(*lo, *hi) ? 1 : Fits<std::int16_t>(*lo, *hi) ? 2 : 4;
    std::byte* out = allocate(BlockBytes());
    switch (_width) {
    case 1: Store<std::int8_t>(out, values); break;
    case 2: Store<std::int16_t>(out, values); break;
    default: Store<std::int32_t>(out, values); break;
    }
    _data = out;
}

IntList::IntList(std::span<const std::int32_t> values) {
    Assign(values, OwnBytes);
    // An empty list allocates nothing and leaves _data null, so there is nothing to own.
    _owned = _data != nullptr;
}

IntList::IntList(std::span<const std::int32_t> values, TableBlock& block) {
    Assign(values, [&](std::size_t bytes) { return block.Allocate(bytes); });
}

IntList::IntList(const IntList& other) : _size(other._size), _width(other._width) {
    if (other._data) {
        std::byte* own = OwnBytes(other.BlockBytes());
        std::memcpy(own, other._data, other.BlockBytes());
        _data = own;
        _owned = true;
    }
}

IntList& IntList::operator=(const IntList& other) {
    // The copy is complete before the move assignment releases the old bytes, so a failed
    // allocation leaves this list unchanged.
    if (this != &other) *this = IntList(other);
    return *this;
}

// The width is chosen afresh: adding 300 to {1, 2} turns 2 bytes into 6.
void IntList::push_back(std::int32_t value) {
    std::vector<std::int32_t> values = ToVector();
    values.push_back(value);
    *this = IntList(values);
}

void IntList::pop_back() {
    std::vector<std::int32_t> values = ToVector();
    // The list must not be empty, as std::vector requires.
    values.pop_back();
    *this = IntList(values);
}

bool operator==(const IntList& a, const IntList& b) { return std::ranges::equal(a, b); }

} // namespace Quillfen
