/*
 * Loads sprite files and works out which parts of a picture hide what is behind them and which
 * parts show at all. Get and Pixels are two separate stores filled on demand, one of textures for
 * drawing and one of ARGB surfaces for baking; both remember failures as null, so a bad path is
 * not read again. Get measures the loaded surface before freeing it, and Measure does the same job
 * for pictures already in ARGB8888. The cache owns what it hands out, and its textures must be
 * destroyed before their renderer.
 */
#include "frontend/SpriteCache.h"

#include "engine/EngineLog.h"
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace Quillfen::Frontend {

namespace {

// Reads four bytes a pixel with alpha on top, so only ARGB8888 surfaces may come here; x and y are
// not checked.
Uint32 Alpha(const SDL_Surface* argb, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    return row[x] >> 24;
}
bool Solid(const SDL_Surface* argb, int x, int y) { return Alpha(argb, x, y) == 0xFF; }

// The longest solid run of the middle row, grown up and down while its rows stay solid.
SDL_Rect WidestSolid(const SDL_Surface* argb) {
    // Only this row is searched, so a solid area that does not touch it is not found. On a 100 x
    // 40 panel with corners 10 pixels deep, row 20 is solid throughout and grows to rows 10 to 29,
    // giving {0, 10, 100, 20}.
    const int y = argb->h / 2;
    int bestX = 0, bestW = 0;
    for (int x = 0; x < argb->w;) {
        if (!Solid(argb, x, y)) {
            ++x;
            continue;
        }
        int end = x;
        while (end < argb->w && Solid(argb, end, y)) ++end;
        // The strict comparison keeps the first of equally long runs.
        if (end - x > bestW) bestX = x, bestW = end - x;
        x = end;
    }
    if (bestW == 0) return {};
    // Tests only the columns of the run found, so the result stays a rectangle while clear pixels
    // beside it do not stop the growth.
    auto rowSolid = [&](int row) {
        for (int x = bestX; x < bestX + bestW; ++x)
            if (!Solid(argb, x, row)) return false;
        return true;
    };
    int top = y, bottom = y + 1;
    while (top > 0 && rowSolid(top - 1)) --top;
    while (bottom < argb->h && rowSolid(bottom)) ++bottom;
    return {bestX, top, bestW, bottom - top};
}

// The same from the middle column, grown left and right.
SDL_Rect TallestSolid(const SDL_Surface* argb) {
    // The panel of 100 x 40 with 10-pixel corners gives column 50 in full, grown to columns 10 to
    // 89: {10, 0, 80, 40}. Together with the band across, only the corners stay unaccounted for.
    const int x = argb->w / 2;
    int bestY = 0, bestH = 0;
    for (int y = 0; y < argb->h;) {
        if (!Solid(argb, x, y)) {
            ++y;
            continue;
        }
        int end = y;
        while (end < argb->h && Solid(argb, x, end)) ++end;
        if (end - y > bestH) bestY = y, bestH = end - y;
        y = end;
    }
    if (bestH == 0) return {};
    auto columnSolid = [&](int column) {
        for (int y = bestY; y < bestY + bestH; ++y)
            if (!Solid(argb, column, y)) return false;
        return true;
    };
    int left = x, right = x + 1;
    while (left > 0 && columnSolid(left - 1)) --left;
    while (right < argb->w && columnSolid(right)) ++right;
    return {left, bestY, right - left, bestH};
}

SDL_Rect Content(const SDL_Surface* argb) {
    // Starts inside out, so the first visible pixel sets all four sides and a picture without one
    // leaves right at 0. Right and bottom are one past the last pixel, which makes the differences
    // below the size.
    int left = argb->w, top = argb->h, right = 0, bottom = 0;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (Alpha(argb, x, y)) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    if (right <= left) return {0, 0, 1, 1};   // nothing shows: a single pixel, so the box is not taken for the whole
    return {left, top, right - left, bottom - top};
}

void MeasureFile(SDL_Surface* surface, Sprite& sprite) {
    // Decided by the pixel format alone, without converting the surface or reading a pixel.
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
        sprite.opaque = true;
        sprite.solid[0] = sprite.solid[1] = sprite.content = {0, 0, surface->w, surface->h};
        return;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // A failed conversion leaves the sprite's defaults, not opaque and with empty rectangles,
    // which the drawing reads as nothing known.
    if (!argb) return;
    SpriteCache::Measure(argb, sprite);
    SDL_FreeSurface(argb);
}

} // namespace

void SpriteCache::Measure(const SDL_Surface* argb, Sprite& sprite) {
    // Cleared first, so a sprite measured before keeps nothing of its old picture when the new one
    // is null or empty. The texture and the size are left to the caller.
    sprite.solid[0] = sprite.solid[1] = sprite.content = {};
    sprite.opaque = false;
    if (!argb || argb->w <= 0 || argb->h <= 0) return;
    sprite.solid[0] = WidestSolid(argb);
    sprite.solid[1] = TallestSolid(argb);
    sprite.content = Content(argb);
    // Enough as a test: if every pixel is solid, the middle row is one full run and grows to the
    // full height.
    sprite.opaque = sprite.solid[0].w == argb->w && sprite.solid[0].h == argb->h;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SpriteCache::~SpriteCache() {
    for (auto& [path, sprite] : _sprites)
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    // Pictures that could not be read are null here, which SDL_FreeSurface accepts.
    for (auto& [path, pixels] : _pixels) SDL_FreeSurface(pixels);
}

SDL_Surface* SpriteCache::Pixels(const std::string& path) {
    auto it = _pixels.find(path);
    if (it == _pixels.end()) {
        // Stays null when the path does not resolve, the file does not load or the conversion
        // fails, and is stored like that. The surface returned belongs to the cache and is shared
        // by later callers, so they must neither free it nor paint on it.
        SDL_Surface* argb = nullptr;
        const Engine::ResourceResult file = Engine::Resources::Resolve(path);
        if (SDL_Surface* loaded = file ? IMG_Load(file.file.c_str()) : nullptr) {
            argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        it = _pixels.emplace(path, argb).first;
    }
    return it->second;
}

const Sprite* SpriteCache::Get(const std::string& path) {
    // An empty path is no error: it is neither logged nor stored.
    if (path.empty()) return nullptr;
    auto it = _sprites.find(path);
    if (it == _sprites.end()) {
        Sprite sprite;
        const Engine::ResourceResult file = Engine::Resources::Resolve(path);
        SDL_Surface* surface = file ? IMG_Load(file.file.c_str()) : nullptr;
        if (!file) {
            Engine::EngineLog::Warning("sprite not drawn: " + file.error);
        } else if (!surface) {
            Engine::EngineLog::Warning("sprite " + path + " cannot be read: " + IMG_GetError());
        } else {
            // Must come before the surface is freed; the texture's pixels cannot be read back this
            // simply.
            MeasureFile(surface, sprite);
            sprite.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            sprite.width = surface->w;
            sprite.height = surface->h;
            SDL_FreeSurface(surface);
            if (sprite.texture) {
                SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
            } else {
                Engine::EngineLog::Warning("sprite " + path + " cannot be made a texture: " + SDL_GetError());
            }
        }
        // Stored even without a texture, which is what keeps the warning to one per path. Elements
        // of an unordered_map stay in place, so the pointer returned is good for the cache's
        // lifetime.
        it = _sprites.emplace(path, sprite).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

std::string SpriteCache::PathOfTag(const std::string& name) {
    // A dot anywhere counts, so "coin" becomes "Sprites/UI/coin.png" while "coin.png" and
    // "Icons/coin" stay as they are.
    if (name.find('/') != std::string::npos || name.find('.') != std::string::npos) return name;
    return "Sprites/UI/" + name + ".png";
}

} // namespace Quillfen::Frontend
