// What the browser toolchain (emscripten 3.1.6: clang 14, libc++ 13) lacks of the C++20 the game
// is written in, given here in the web build alone (every file includes it first, by a compiler
// flag), so that no source of the game changes for it. Each fallback does what the standard's does.
// libc++ 13 has none of the range algorithms: the common ones are here, over whole ranges; a new
// one the game calls gets its entry here (the browser build fails to compile without it).
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace std {

// Floating-point from_chars: a number as the standard reads it in the "general" format (no
// leading '+', no spaces, no hexadecimal), through strtod on a copy cut at `last`.
template <class Float>
    requires(std::is_floating_point_v<Float>)
inline from_chars_result from_chars(const char* first, const char* last, Float& value) {
    // strtold needs a terminating zero, which the range [first, last) need not have.
    const std::string text(first, last);
    const bool sign = !text.empty() && text[0] == '-';
    const std::size_t digits = sign ? 1 : 0;
    // Filters what strtold would accept but from_chars must not: "+5", " 5" and "- 5" stop here,
    // as do an empty text and a lone "-". The letters let inf and nan through to the parser.
    if (text.size() <= digits || !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.' ||
                                   text[digits] == 'i' || text[digits] == 'I' || text[digits] == 'n' || text[digits] == 'N'))
        return {first, errc::invalid_argument};
    // strtold would read "0x1F" as 31. Here the result is 0, with the returned pointer at the 'x'.
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        value = 0;   // the "0" before an x
        return {first + digits + 1, errc{}};
    }
    // strtold leaves errno alone on success, so an old ERANGE would be taken for this number's.
    errno = 0;
    char* end = nullptr;
    const long double parsed = std::strtold(text.c_str(), &end);
    // Nothing was consumed, as for a lone ".", which passes the first filter.
    if (end == text.c_str()) return {first, errc::invalid_argument};
    // Carries the offset in the copy back to the caller's text: for "12.5abc" it is first + 4.
    const auto* stop = first + (end - text.c_str());
    // The limits are tested as well because a long double holds more than Float: 1e39 parses
    // without ERANGE but is too large for a float. value stays untouched on errors.
    if (errno == ERANGE || parsed > static_cast<long double>(std::numeric_limits<Float>::max()) ||
        parsed < static_cast<long double>(std::numeric_limits<Float>::lowest()))
        return {stop, errc::result_out_of_range};
    value = static_cast<Float>(parsed);
    return {stop, errc{}};
}

namespace ranges {

// The range algorithms the game calls, over whole ranges, with a projection where the standard has one.
struct StableSortFallback {
    template <class Range, class Comp = std::less<>, class Proj = std::identity>
    void operator()(Range&& range, Comp comp = {}, Proj proj = {}) const {
        // The projection is applied to both sides before comp. Items with equal keys keep their
        // order: sorting A2, B5, C2 by number with std::greater gives B5, A2, C2.
        std::stable_sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
            return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
        });
    }
};
// An object and not a function template, as are the others below: the name can be passed as an
// argument, and argument-dependent lookup does not bring in std::stable_sort beside it.
inline constexpr StableSortFallback stable_sort{};

struct CountIfFallback {
    template <class Range, class Pred, class Proj = std::identity>
    auto operator()(Range&& range, Pred pred, Proj proj = {}) const {
        // pred sees the projected value, not the item; an empty range counts 0.
        return std::count_if(std::begin(range), std::end(range),
                             [&](const auto& item) { return std::invoke(pred, std::invoke(proj, item)); });
    }
};
inline constexpr CountIfFallback count_if{};

struct AllOfFallback {
    template <class Range, class Pred, class Proj = std::identity>
    bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
        // Stops at the first item that fails; an empty range gives true.
        for (auto&& item : range)
            if (!std::invoke(pred, std::invoke(proj, item))) return false;
        return true;
    }
};
inline constexpr AllOfFallback all_of{};

struct AnyOfFallback {
    template <class Range, class Pred, class Proj = std::identity>
    bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
        // Stops at the first match; an empty range gives false.
        for (auto&& item : range)
            if (std::invoke(pred, std::invoke(proj, item))) return true;
        return false;
    }
};
inline constexpr AnyOfFallback any_of{};

struct FindIfFallback {
    template <class Range, class Pred, class Proj = std::identity>
    auto operator()(Range&& range, Pred pred, Proj proj = {}) const {
        // The iterator leads into the caller's range, so the elements must outlive it. Without a
        // match it equals the end and must not be dereferenced.
        auto it = std::begin(range);
        for (const auto last = std::end(range); it != last; ++it)
            if (std::invoke(pred, std::invoke(proj, *it))) break;
        return it;
    }
};
inline constexpr FindIfFallback find_if{};

struct FindFallback {
    template <class Range, class Value, class Proj = std::identity>
    auto operator()(Range&& range, const Value& value, Proj proj = {}) const {
        // find_if here is the object above, so it has to be defined before this struct. The
        // projection is left to it, and the lambda compares the projected value.
        return find_if(range, [&](const auto& item) { return item == value; }, proj);
    }
};
inline constexpr FindFallback find{};

struct NoneOfFallback {
    template <class Range, class Pred, class Proj = std::identity>
    bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
        // The plain negation of any_of, so an empty range gives true.
        return !AnyOfFallback{}(range, pred, proj);
    }
};
inline constexpr NoneOfFallback none_of{};

struct FindIfNotFallback {
    template <class Range, class Pred, class Proj = std::identity>
    auto operator()(Range&& range, Pred pred, Proj proj = {}) const {
        // item arrives already projected, so the lambda must not apply proj again.
        return FindIfFallback{}(range, [&](const auto& item) { return !std::invoke(pred, item); }, proj);
    }
};
inline constexpr FindIfNotFallback find_if_not{};

struct CountFallback {
    template <class Range, class Value, class Proj = std::identity>
    auto operator()(Range&& range, const Value& value, Proj proj = {}) const {
        // Counts every duplicate: 3 in {3, 5, 3} gives 2.
        return CountIfFallback{}(range, [&](const auto& item) { return item == value; }, proj);
    }
};
inline constexpr CountFallback count{};

struct SortFallback {
    template <class Range, class Comp = std::less<>, class Proj = std::identity>
    void operator()(Range&& range, Comp comp = {}, Proj proj = {}) const {
        // Items with equal keys may end in any order; use stable_sort where theirs matters. comp
        // must be strict: one that answers true for equal keys, such as <=, is undefined
        // behaviour.
        std::sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
            return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
        });
    }
};
inline constexpr SortFallback sort{};

struct MaxElementFallback {
    template <class Range, class Comp = std::less<>, class Proj = std::identity>
    auto operator()(Range&& range, Comp comp = {}, Proj proj = {}) const {
        // Of several greatest items the first is returned: {4, 9, 9} gives the one at index 1. An
        // empty range gives its end, so test before dereferencing.
        return std::max_element(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
            return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
        });
    }
};
inline constexpr MaxElementFallback max_element{};

struct MinElementFallback {
    template <class Range, class Comp = std::less<>, class Proj = std::identity>
    auto operator()(Range&& range, Comp comp = {}, Proj proj = {}) const {
        // Ties go to the first smallest item, and an empty range gives its end.
        return std::min_element(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
            return std::invoke(comp, std::invoke(proj, a), std::invoke(proj, b));
        });
    }
};
inline constexpr MinElementFallback min_element{};

struct ReverseFallback {
    template <class Range>
    void operator()(Range&& range) const {
        // Works in place and needs iterators that can step backwards.
        std::reverse(std::begin(range), std::end(range));
    }
};
inline constexpr ReverseFallback reverse{};

struct FillFallback {
    template <class Range, class Value>
    void operator()(Range&& range, const Value& value) const {
        // Overwrites existing elements only; an empty container stays empty.
        std::fill(std::begin(range), std::end(range), value);
    }
};
inline constexpr FillFallback fill{};

struct CopyFallback {
    template <class Range, class Out>
    void operator()(Range&& range, Out out) const {
        // out needs room for the whole range, or must be an inserter such as std::back_inserter.
        // It must not point into the range being copied.
        std::copy(std::begin(range), std::end(range), out);
    }
};
inline constexpr CopyFallback copy{};

struct LowerBoundFallback {
    template <class Range, class Value, class Comp = std::less<>, class Proj = std::identity>
    auto operator()(Range&& range, const Value& value, Comp comp = {}, Proj proj = {}) const {
        // The range must already be sorted by the projected key under comp. Only the item is
        // projected; value is itself a key. For keys 10, 20, 20, 30, looking for 20 gives index 1,
        // 25 gives index 3 and 40 gives the end.
        return std::lower_bound(std::begin(range), std::end(range), value,
                                [&](const auto& item, const Value& v) { return std::invoke(comp, std::invoke(proj, item), v); });
    }
};
inline constexpr LowerBoundFallback lower_bound{};

struct EqualFallback {
    template <class A, class B>
    bool operator()(A&& a, B&& b) const {
        // Both ends are passed, so ranges of different length compare unequal instead of the
        // shorter one being read past its end.
        return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b));
    }
};
inline constexpr EqualFallback equal{};

} // namespace ranges
} // namespace std
#endif
