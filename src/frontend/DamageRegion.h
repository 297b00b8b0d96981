// The output rectangles a frame must draw again: added piece by piece where the picture changed,
// then settled into a few rectangles (those that overlap or nearly do joined), or into the whole
// output when so much changed that drawing it whole costs no more. Also the small rectangle
// arithmetic the drawing needs.
#pragma once

#include <SDL_rect.h>

#include <vector>

namespace Quillfen::Frontend {

class DamageRegion {
public:
    static constexpr int MostRects = 8;

    static bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
    static long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long>(r.w) * r.h; }
    static SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b);   // empty (0 x 0) when they do not meet
    static SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);       // the box around both; an empty one adds nothing
    static bool Contains(const SDL_Rect& outer, const SDL_Rect& inner);   // an empty outer holds nothing
    static bool Meet(const SDL_Rect& a, const SDL_Rect& b) { return !Empty(Intersect(a, b)); }

    void Clear() { _rects.clear(); }
    void Add(const SDL_Rect& r);   // an empty rectangle adds nothing
    // Clips to the output and joins; true when the result is the whole output.
    bool Settle(const SDL_Rect& output);
    void SetWhole(const SDL_Rect& output) { _rects.assign(1, output); }
    const std::vector<SDL_Rect>& Rects() const { return _rects; }
    bool None() const { return _rects.empty(); }

private:
    std::vector<SDL_Rect> _rects;
};

} // namespace Quillfen::Frontend
