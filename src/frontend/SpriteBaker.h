// For the software renderer: sprites made once as they are drawn, then drawn as plain 1:1 blits,
// the cheapest path SDL's software renderer has. A copy is made at the exact pixel size (scaled or
// nine-sliced; SDL's software scaling with blending costs a temporary surface per draw), with its
// tint multiplied in (a tinted or faded copy costs several plain ones), and turned by a small
// angle in fixed steps (a turned quad costs some fifteen plain copies). Only what is asked for two
// frames running is made, so a size that changes every frame (a scale tween) is drawn directly
// instead of filling the cache. Plain colour tiles stand in for large translucent fills.
#pragma once

#include "frontend/SpriteCache.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <string>
#include <string_view>
#include <tuple>

namespace Quillfen::Frontend {

struct BakeRequest {
    std::string_view path;
    int width = 0, height = 0;   // the drawn size in pixels, before turning
    int slice = 0;               // nine-slice border in sprite pixels (0: stretched whole)
    int border = 0;              // that border's drawn width in pixels
    int turn = 0;                // steps of TurnStep degrees, clockwise on the output (y down)
    SDL_Color tint{255, 255, 255, 255};   // multiplied into every pixel
};

struct BakedSprite {
    Sprite sprite;
    // Where the centre of the drawn rectangle lies in the picture (a turned copy is cut to its
    // visible pixels, so the centre need not be the picture's own).
    float centreX = 0, centreY = 0;
};

class SpriteBaker {
public:
    static constexpr float TurnStep = 0.5f;    // degrees: the edge of a 300-pixel sprite moves under a pixel
    static constexpr float LargestTurn = 15;   // degrees either way; beyond, sprites are drawn turned each frame
    static constexpr int TileSize = 128;       // of the plain colour tiles

    SpriteBaker(SDL_Renderer* renderer, SpriteCache& sprites);
    ~SpriteBaker();
    SpriteBaker(const SpriteBaker&) = delete;
    SpriteBaker& operator=(const SpriteBaker&) = delete;

    // The sprite made as asked; null while the request is new or it cannot be made.
    const BakedSprite* Get(const BakeRequest& request);
    // The sprite at width x height pixels, nine-sliced as asked, untinted and unturned.
    const Sprite* Get(const std::string& path, int width, int height, int slice, int border);
    // A TileSize square of one colour (alpha included), for translucent fills; null if it cannot be made.
    const Sprite* Tile(SDL_Color color);
    void EndFrame();
    std::size_t Size() const { return _baked.size(); }

private:
    struct Entry {
        BakedSprite baked;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int, int, int, std::uint32_t>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    BakedSprite Bake(const BakeRequest& request);
    SDL_Surface* Sized(const BakeRequest& request);   // a new surface of the drawn size
    static SDL_Surface* Turned(SDL_Surface* picture, float degrees, float& centreX, float& centreY);

    SDL_Renderer* _renderer;
    SpriteCache& _sprites;
    // Looked up for every sprite drawn, every frame: hashed, not ordered.
    std::unordered_map<Key, Entry, KeyHash> _baked;
    std::unordered_map<Key, std::uint64_t, KeyHash> _seen;   // requests asked for, not yet made
    Key _key;                              // the last key looked up
    std::uint64_t _frame = 1;
};

} // namespace Quillfen::Frontend
