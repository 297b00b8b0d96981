// Random picks and shuffles over lists and arrays, drawing from the engine's one generator in a
// fixed order (each draw a uniform integer in [min, max), min itself when max <= min).
// "Nothing" is std::nullopt, or a null pointer for lists of pointers.
#pragma once

#include "engine/Random.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <type_traits>

namespace Quillfen {

class Extensions {
public:
    Extensions() = delete;

    template <class T>
    using Maybe = std::conditional_t<std::is_pointer_v<T>, T, std::optional<T>>;

    template <class R>
    using ItemOf = std::ranges::range_value_t<R>;

    // An item drawn uniformly from the whole list (one draw); nothing for an empty list (no draw).
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static Maybe<ItemOf<R>> RandomItem(const R& list) {
        const int length = Length(list);
        if (length == 0) return Maybe<ItemOf<R>>{};
        return At(list, Engine::Random::Range(0, length));
    }

    // With index 0: an item drawn among the first count items, clipped to the list. Otherwise the
    // draw is in [index, count) after clipping count to length - index. Nothing (and no draw) when
    // count is 0, index > count - 1, or index does not lie in the list.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static Maybe<ItemOf<R>> RandomItem(const R& list, int index, int count) {
        const int length = Length(list);
        if (count == 0 || index > count - 1) return Maybe<ItemOf<R>>{};
        // Out of the list there is nothing to draw; an empty list would otherwise be indexed at 0.
        if (index < 0 || index >= length) return Maybe<ItemOf<R>>{};
        if (index + count > length) count = length - index;
        return At(list, Engine::Random::Range(index, count));
    }

    // An item with probability proportional to weightFunc(item). Sums the weights (one call per
    // item), makes one draw in [0, sum) even for an empty list, then walks again (calling
    // weightFunc again) to the first item whose running sum passes the draw. Weight 0 is never
    // chosen; nothing when no item qualifies. weightFunc must give the same value both times.
    template <std::ranges::random_access_range R, class F>
        requires std::ranges::sized_range<R> && std::is_invocable_r_v<int, F&, const ItemOf<R>&>
    static Maybe<ItemOf<R>> RandomItemByWeight(const R& list, F&& weightFunc) {
        std::int64_t total = 0;   // 64 bits: a large table of weights must not overflow
        for (const auto& item : list) total += static_cast<int>(weightFunc(item));
        const int draw = Engine::Random::Range(0, static_cast<int>(std::clamp<std::int64_t>(
                                                       total, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max())));
        std::int64_t sum = 0;
        for (const auto& item : list) {
            sum += static_cast<int>(weightFunc(item));
            if (draw < sum) return Maybe<ItemOf<R>>(item);
        }
        return Maybe<ItemOf<R>>{};
    }

    // In-place Fisher-Yates walking down: for i from length - 1 to 0, draw j in [0, i + 1) and
    // swap items j and i. Exactly length draws; none for an empty sequence. Lists and arrays alike.
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static void Shuffle(R&& list) {
        auto first = std::ranges::begin(list);
        for (int i = Length(list) - 1; i >= 0; --i) {
            const int j = Engine::Random::Range(0, i + 1);
            std::ranges::iter_swap(first + i, first + j);
        }
    }

private:
    template <class R>
    static int Length(const R& list) {
        return static_cast<int>(std::ranges::size(list));
    }
    template <class R>
    static Maybe<ItemOf<R>> At(const R& list, int position) {
        return Maybe<ItemOf<R>>(*(std::ranges::begin(list) + position));
    }
};

} // namespace Quillfen
