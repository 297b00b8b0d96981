#include "frontend/DamageRegion.h"

#include <algorithm>
#include <limits>

namespace Quillfen::Frontend {

namespace {
// Two rectangles are drawn as one when the box around them adds at most this many pixels: a
// blit's setup costs about as much as copying a few thousand pixels.
constexpr long kJoinSlack = 64 * 64;
// Past this share of the output the region is drawn whole.
constexpr double kWholeShare = 0.6;
} // namespace

SDL_Rect DamageRegion::Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

SDL_Rect DamageRegion::Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

bool DamageRegion::Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return !Empty(outer) && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void DamageRegion::Add(const SDL_Rect& r) {
    if (Empty(r)) return;
    // Joined at once with what it overlaps or nearly touches, and the result again, so that the
    // list stays short however many pieces changed.
    SDL_Rect joined = r;
    for (bool found = true; found;) {
        found = false;
        for (std::size_t i = 0; i < _rects.size(); ++i) {
            const SDL_Rect both = Union(_rects[i], joined);
            if (Area(both) <= Area(_rects[i]) + Area(joined) + kJoinSlack) {
                joined = both;
                _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(i));
                found = true;
                break;
            }
        }
    }
    _rects.push_back(joined);
}

bool DamageRegion::Settle(const SDL_Rect& output) {
    for (SDL_Rect& r : _rects) r = Intersect(r, output);
    std::erase_if(_rects, [](const SDL_Rect& r) { return Empty(r); });
    // Many scattered pieces (a whole list moving): one box around them all.
    if (_rects.size() > 4u * MostRects) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& r : _rects) all = Union(all, r);
        _rects.assign(1, all);
    }
    // Too many left: join the pair whose box wastes least, until few enough.
    while (_rects.size() > static_cast<std::size_t>(MostRects)) {
        std::size_t bestI = 0, bestJ = 1;
        long bestWaste = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < _rects.size(); ++i)
            for (std::size_t j = i + 1; j < _rects.size(); ++j) {
                const long waste = Area(Union(_rects[i], _rects[j])) - Area(_rects[i]) - Area(_rects[j]);
                if (waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
            }
        _rects[bestI] = Union(_rects[bestI], _rects[bestJ]);
        _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    long area = 0;
    for (const SDL_Rect& r : _rects) area += Area(r);
    if (area >= static_cast<long>(kWholeShare * static_cast<double>(Area(output)))) {
        SetWhole(output);
        return true;
    }
    return _rects.size() == 1 && Contains(_rects[0], output);
}

} // namespace Quillfen::Frontend
