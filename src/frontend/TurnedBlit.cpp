#include "frontend/TurnedBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Quillfen::Frontend {

namespace {

constexpr int kFraction = 16;   // bits of the fixed-point picture coordinates

// s over d at alpha (0 < alpha < 255), each channel as SDL's blitters round it.
Uint32 Blend(Uint32 s, Uint32 d, Uint32 alpha) {
    const Uint32 inverse = 255 - alpha;
    auto channel = [&](int shift) {
        const Uint32 mixed = ((s >> shift) & 0xFF) * alpha + ((d >> shift) & 0xFF) * inverse + 128;
        return ((mixed + (mixed >> 8)) >> 8) << shift;   // mixed / 255, rounded
    };
    const Uint32 da = (d >> 24) & 0xFF, keptA = da * inverse + 128;
    return channel(16) | channel(8) | channel(0) | ((alpha + ((keptA + (keptA >> 8)) >> 8)) << 24);
}

// The x range [from, to) of a row where start + x * step stays in [low, high): the row's crossing
// of the picture along one of its axes.
void Within(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int& from, int& to) {
    if (step == 0) {
        if (start < low || start >= high) to = from;
        return;
    }
    // x >= (low - start) / step and x < (high - start) / step for a step up; the other way round down.
    auto ceilDiv = [](std::int64_t a, std::int64_t b) { return a / b + ((a % b != 0) && ((a < 0) == (b < 0))); };
    std::int64_t first, last;   // last: the first x past the range
    if (step > 0) {
        first = ceilDiv(low - start, step);
        last = ceilDiv(high - start, step);
    } else {
        first = ceilDiv(start - high + 1, -step);
        last = ceilDiv(start - low + 1, -step);
    }
    from = static_cast<int>(std::max<std::int64_t>(from, first));
    to = static_cast<int>(std::min<std::int64_t>(to, last));
}

} // namespace

bool TurnedBlit::Draw(SDL_Surface* target, const SDL_Rect& clip, const TurnedPicture& picture) {
    if (!target || !picture.pixels || picture.pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const Uint32 format = target->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect area{};
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&clip, &whole, &area)) return true;
    const SDL_Rect part = picture.part;
    if (part.w <= 0 || part.h <= 0) return true;
    const SDL_Color tint = picture.tint;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    const double scale = 1 << kFraction;
    const std::int64_t ux = std::llround(picture.ux * scale), vx = std::llround(picture.vx * scale);
    const std::int64_t left = static_cast<std::int64_t>(part.x) << kFraction;
    const std::int64_t right = static_cast<std::int64_t>(part.x + part.w) << kFraction;
    const std::int64_t top = static_cast<std::int64_t>(part.y) << kFraction;
    const std::int64_t bottom = static_cast<std::int64_t>(part.y + part.h) << kFraction;
    const auto* source = static_cast<const Uint8*>(picture.pixels->pixels);
    const std::ptrdiff_t sourcePitch = picture.pixels->pitch;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const double py = y + 0.5;
        // At the row's pixel x the picture point is (rowU + x ux, rowV + x vx): the same for any clip.
        const std::int64_t rowU = std::llround((picture.uy * py + picture.u0 + picture.ux * 0.5) * scale);
        const std::int64_t rowV = std::llround((picture.vy * py + picture.v0 + picture.vx * 0.5) * scale);
        int from = area.x, to = area.x + area.w;
        Within(rowU, ux, left, right, from, to);
        Within(rowV, vx, top, bottom, from, to);
        if (from >= to) continue;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch);
        std::int64_t u = rowU + from * ux, v = rowV + from * vx;
        for (int x = from; x < to; ++x, u += ux, v += vx) {
            Uint32 s = reinterpret_cast<const Uint32*>(source + (v >> kFraction) * sourcePitch)[u >> kFraction];
            if (tinted)
                s = (((s >> 24) & 0xFF) * tint.a / 255) << 24 | (((s >> 16) & 0xFF) * tint.r / 255) << 16 |
                    (((s >> 8) & 0xFF) * tint.g / 255) << 8 | ((s & 0xFF) * tint.b / 255);
            const Uint32 alpha = s >> 24;
            if (alpha == 255) out[x] = s;
            else if (alpha != 0) out[x] = Blend(s, out[x], alpha);
        }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

} // namespace Quillfen::Frontend
