/*
 * Two lookups by resource path, each with its own map: Get yields a texture ready to draw, Pixels
 * the raw picture as a surface. Either one resolves and decodes a path's file on the first request
 * and stores the outcome, failure included, so later calls are answered from the map. The cache
 * owns the textures and surfaces it hands out and frees them in its destructor, so callers must
 * not free them.
 */
#include "frontend/SpriteCache.h"

#include "engine/EngineLog.h"
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Quillfen::Frontend {

namespace {

// Converting to ARGB8888 puts alpha in the top byte of each 32-bit value, whatever the source
// format. If the conversion fails the answer is false, which merely keeps blending on.
bool Opaque(SDL_Surface* surface) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // Rows lie pitch bytes apart, which can be more than width * 4, so the row's start is
        // computed in bytes.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(argb);
    return opaque;
}

} // namespace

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
            sprite.opaque = Opaque(surface);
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
    // Elements of an unordered_map do not move when it grows, so this pointer stays valid while
    // other sprites are loaded.
    return it->second.texture ? &it->second : nullptr;
}

std::string SpriteCache::PathOfTag(const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('.') != std::string::npos) return name;
    return "Sprites/UI/" + name + ".png";
}

} // namespace Quillfen::Frontend
