/*
 * Picks the next focus by plain geometry or by list order, keeping no state between calls.
 */
#include "engine/FocusNavigation.h"

#include <cmath>

namespace Quillfen::Engine {

std::optional<Vec2> FocusNavigation::DirectionOf(Key key) {
    switch (key) {
    case Key::Left: return Vec2{-1, 0};
    case Key::Right: return Vec2{1, 0};
    case Key::Up: return Vec2{0, 1};
    case Key::Down: return Vec2{0, -1};
    default: return std::nullopt;
    }
}

std::optional<std::size_t> FocusNavigation::Nearest(std::span<const Vec2> points, Vec2 from, Vec2 direction) {
    // Half a unit of canvas or grid: closer than that counts as level, not ahead.
    constexpr float kAhead = 0.5f;
    std::optional<std::size_t> best;
    float bestScore = 0, bestAcross = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 d = points[i] - from;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along < kAhead) continue;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Sideways distance counts double, so well-aligned points win: going right from (0, 0),
        // the point (3, 0) scores 3 and (1, 2) scores 1 + 4 = 5.
        const float score = along + 2 * across;
        if (!best || score < bestScore || (score == bestScore && across < bestAcross)) {
            best = i;
            bestScore = score;
            bestAcross = across;
        }
    }
    return best;
}

std::optional<std::size_t> FocusNavigation::Cycle(std::size_t count, std::optional<std::size_t> from, bool backward) {
    if (count == 0) return std::nullopt;
    // A position past the end, as after the list shrank, counts as no position.
    if (!from || *from >= count) return backward ? count - 1 : 0;
    // Adding count before subtracting keeps the unsigned value from wrapping: backward from 0 of 4
    // gives 3 % 4 = 3.
    return backward ? (*from + count - 1) % count : (*from + 1) % count;
}

} // namespace Quillfen::Engine
