#include "frontend/SpriteCache.h"

#include "engine/EngineLog.h"
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Quillfen::Frontend {

namespace {

bool Solid(const SDL_Surface* argb, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    return (row[x] >> 24) == 0xFF;
}

// Whether the picture lets nothing through, and its largest solid rectangle found.
void MeasureSolid(SDL_Surface* surface, Sprite& sprite) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
        sprite.opaque = true;
        sprite.solid = {0, 0, surface->w, surface->h};
        return;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    sprite.solid = SpriteCache::SolidRect(argb);
    sprite.opaque = sprite.solid.w == argb->w && sprite.solid.h == argb->h;
    SDL_FreeSurface(argb);
}

} // namespace

SDL_Rect SpriteCache::SolidRect(const SDL_Surface* argb) {
    if (!argb || argb->w <= 0 || argb->h <= 0) return {};
    // The longest solid run of the middle row, grown up and down while its rows stay solid; the
    // same from the middle column; the larger of the two.
    auto fromRow = [&]() -> SDL_Rect {
        const int y = argb->h / 2;
        int bestX = 0, bestW = 0;
        for (int x = 0; x < argb->w;) {
            if (!Solid(argb, x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < argb->w && Solid(argb, end, y)) ++end;
            if (end - x > bestW) bestX = x, bestW = end - x;
            x = end;
        }
        if (bestW == 0) return {};
        auto rowSolid = [&](int row) {
            for (int x = bestX; x < bestX + bestW; ++x)
                if (!Solid(argb, x, row)) return false;
            return true;
        };
        int top = y, bottom = y + 1;
        while (top > 0 && rowSolid(top - 1)) --top;
        while (bottom < argb->h && rowSolid(bottom)) ++bottom;
        return {bestX, top, bestW, bottom - top};
    };
    auto fromColumn = [&]() -> SDL_Rect {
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
    };
    const SDL_Rect row = fromRow(), column = fromColumn();
    return row.w * row.h >= column.w * column.h ? row : column;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SpriteCache::~SpriteCache() {
    for (auto& [path, sprite] : _sprites)
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    for (auto& [path, pixels] : _pixels) SDL_FreeSurface(pixels);
}

SDL_Surface* SpriteCache::Pixels(const std::string& path) {
    auto it = _pixels.find(path);
    if (it == _pixels.end()) {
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
            MeasureSolid(surface, sprite);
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
        it = _sprites.emplace(path, sprite).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

std::string SpriteCache::PathOfTag(const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('.') != std::string::npos) return name;
    return "Sprites/UI/" + name + ".png";
}

} // namespace Quillfen::Frontend
