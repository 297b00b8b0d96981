// For the software renderer: sprites scaled or nine-sliced to the exact pixel size they are drawn
// at, made once and then drawn as plain 1:1 blits (SDL's software scaling with blending costs a
// temporary surface per draw). Only sizes asked for two frames running are baked, so a size that
// changes every frame (a scale tween) is drawn directly instead of filling the cache.
#pragma once

#include "frontend/SpriteCache.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace Quillfen::Frontend {

class SpriteBaker {
public:
    SpriteBaker(SDL_Renderer* renderer, SpriteCache& sprites);
    ~SpriteBaker();
    SpriteBaker(const SpriteBaker&) = delete;
    SpriteBaker& operator=(const SpriteBaker&) = delete;

    // The sprite at width x height pixels with a nine-slice border of `slice` sprite pixels drawn
    // `border` pixels wide (0: stretched whole); null while the size is new or it cannot be made.
    const Sprite* Get(const std::string& path, int width, int height, int slice, int border);
    void EndFrame();
    std::size_t Size() const { return _baked.size(); }

private:
    struct Entry {
        Sprite sprite;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int, int>;
    Sprite Bake(const std::string& path, int width, int height, int slice, int border);

    SDL_Renderer* _renderer;
    SpriteCache& _sprites;
    std::map<Key, Entry> _baked;
    std::map<Key, std::uint64_t> _seen;   // sizes asked for, not yet baked
    Key _key;                              // the last key looked up
    std::uint64_t _frame = 1;
};

} // namespace Quillfen::Frontend
