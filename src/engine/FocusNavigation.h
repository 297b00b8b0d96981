// Where a keyboard focus goes next among points on a plane (y up): the nearest point in an arrow's
// direction, or the next in a list's order round its end. The board's cursor (grid cells) and the
// button focus of the screens (canvas centres) both move by these rules. Pure functions.
#pragma once

#include "engine/Keyboard.h"
#include "engine/Math.h"

#include <cstddef>
#include <optional>
#include <span>

namespace Quillfen::Engine {

class FocusNavigation {
public:
    FocusNavigation() = delete;

    // The unit step of an arrow key (Up is +y); none for any other key.
    static std::optional<Vec2> DirectionOf(Key key);

    // The index of the point nearest to `from` strictly ahead in `direction`: the smallest distance
    // along it plus twice the distance across it, ties to the smaller across, then the lower index.
    // Points at `from` itself or behind it never count; none when nothing lies ahead.
    static std::optional<std::size_t> Nearest(std::span<const Vec2> points, Vec2 from, Vec2 direction);

    // The next index of a list of `count` after `from` (backward: before it), round the end. Without
    // a `from`, the first (backward: the last); none for an empty list.
    static std::optional<std::size_t> Cycle(std::size_t count, std::optional<std::size_t> from, bool backward);
};

} // namespace Quillfen::Engine
