/*
 * Keeps textures of sprites already scaled to the size they are drawn at, plain or nine-sliced.
 * Get answers null until a size has been asked for in two consecutive frames, then bakes it on the
 * CPU and uploads it. EndFrame has to be called once a frame, since both this waiting and the
 * expiry of old textures count in its frames. The textures belong to the renderer, which must
 * outlive the baker.
 */
#include "frontend/SpriteBaker.h"

#include <SDL.h>

#include <algorithm>

namespace Quillfen::Frontend {

namespace {
constexpr std::uint64_t kForgetAfterFrames = 120;
constexpr int kLargestSide = 4096;
} // namespace

SpriteBaker::SpriteBaker(SDL_Renderer* renderer, SpriteCache& sprites) : _renderer(renderer), _sprites(sprites) {}

SpriteBaker::~SpriteBaker() {
    for (auto& [key, entry] : _baked)
        if (entry.sprite.texture) SDL_DestroyTexture(entry.sprite.texture);
}

const Sprite* SpriteBaker::Get(const std::string& path, int width, int height, int slice, int border) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return nullptr;
    Key& key = _key;   // kept from call to call, so that looking up a known size allocates nothing
    std::get<0>(key).assign(path);
    std::get<1>(key) = width, std::get<2>(key) = height, std::get<3>(key) = slice, std::get<4>(key) = border;
    if (auto it = _baked.find(key); it != _baked.end()) {
        it->second.lastUsed = _frame;
        return it->second.sprite.texture ? &it->second.sprite : nullptr;
    }
    auto seen = _seen.find(key);
    // Noted in frame 10, a size is baked if asked for in frame 11; if it next comes in frame 12,
    // the wait starts over. A size that changes every frame, as in an animation, is thus not baked
    // at each step.
    if (seen == _seen.end() || seen->second + 1 < _frame) {
        _seen[key] = _frame;
        return nullptr;
    }
    if (seen->second == _frame) return nullptr;   // asked twice in the first frame: still new
    _seen.erase(seen);
    Entry& entry = _baked[key];
    // A failed bake is stored too, with a null texture, so it is not tried again while the sprite
    // keeps being asked for.
    entry.sprite = Bake(path, width, height, slice, border);
    entry.lastUsed = _frame;
    return entry.sprite.texture ? &entry.sprite : nullptr;
}

void SpriteBaker::EndFrame() {
    ++_frame;
    if (_frame % 30 != 0) return;
    std::erase_if(_seen, [&](const auto& item) { return item.second + 2 < _frame; });
    for (auto it = _baked.begin(); it != _baked.end();) {
        // With lastUsed 100 the entry survives the sweep at frame 210 and goes at 240, as 220 <
        // 240. A pointer from Get dangles after that.
        if (it->second.lastUsed + kForgetAfterFrames < _frame) {
            if (it->second.sprite.texture) SDL_DestroyTexture(it->second.sprite.texture);
            it = _baked.erase(it);
        } else {
            ++it;
        }
    }
}

Sprite SpriteBaker::Bake(const std::string& path, int width, int height, int slice, int border) {
    SDL_Surface* source = _sprites.Pixels(path);
    if (!source) return {};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return {};
    // Without blending the alpha values are copied as they are, not mixed into the empty target.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    auto stretch = [&](SDL_Rect from, SDL_Rect to) {
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
        if (from.w == to.w && from.h == to.h) SDL_BlitSurface(source, &from, target, &to);
        else SDL_SoftStretchLinear(source, &from, target, &to);
    };
    if (slice <= 0) {
        stretch({0, 0, source->w, source->h}, {0, 0, width, height});
    } else {
        const int s = std::min({slice, source->w / 2, source->h / 2});
        // Halving keeps opposite borders from overlapping: border 60 on a 200 by 100 target
        // becomes 50, and the middle row of height 0 is skipped by stretch. With border 30 the
        // columns are cut at 0, 30, 170 and 200, so only the middle ones grow with the width.
        const int b = std::min({border, width / 2, height / 2});
        const int sx[4] = {0, s, source->w - s, source->w}, sy[4] = {0, s, source->h - s, source->h};
        const int dx[4] = {0, b, width - b, width}, dy[4] = {0, b, height - b, height};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                stretch({sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                        {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
    }
    Sprite baked;
    const Sprite* original = _sprites.Get(path);
    baked.opaque = original && original->opaque;
    baked.width = width;
    baked.height = height;
    baked.texture = SDL_CreateTextureFromSurface(_renderer, target);
    // The texture has its own copy of the pixels. The source stays untouched here, as it comes
    // from the sprite cache.
    SDL_FreeSurface(target);
    if (baked.texture) SDL_SetTextureBlendMode(baked.texture, SDL_BLENDMODE_BLEND);
    return baked;
}

} // namespace Quillfen::Frontend
