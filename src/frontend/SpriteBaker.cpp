/*
 * Turns draw requests into ready textures. A request of a usable size becomes a key; Get answers
 * it from _baked, or notes it in _seen and hands it to Bake only when it comes again in the next
 * frame. Bake takes the picture through Sized, Tint and Turned in that order, measures it and
 * uploads it as a texture the baker owns. EndFrame has to run once per frame, because its counter
 * decides both what counts as the next frame and which copies have gone unused.
 */
#include "frontend/SpriteBaker.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Frontend {

namespace {

constexpr std::uint64_t kForgetAfterFrames = 600;
constexpr int kLargestSide = 4096;
constexpr std::string_view kTilePath = "#tile";   // never a resource path: those name a folder

// Red lands in the top byte and alpha in the lowest, so {255, 128, 0, 64} gives 0xFF800040. Two
// tints share a number only when all four channels agree, which the key relies on.
std::uint32_t Packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

bool White(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

Uint32* Row(SDL_Surface* surface, int y) {
    // The pitch counts bytes and may exceed 4 * w, so the step to a row is taken on bytes before
    // the cast. This holds only for 32-bit surfaces.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

// What SDL's blitter does to a modulated pixel, done once: each channel times the tint's.
void Tint(SDL_Surface* argb, SDL_Color tint) {
    for (int y = 0; y < argb->h; ++y) {
        Uint32* row = Row(argb, y);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            // Integer division drops the fraction: 200 under a tint of 128 becomes 25600 / 255 =
            // 100. No result passes 255, so nothing spills into the next channel when they are
            // packed again.
            const Uint32 a = ((p >> 24) & 0xFF) * tint.a / 255, r = ((p >> 16) & 0xFF) * tint.r / 255;
            const Uint32 g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

} // namespace

// Multiplying after each XOR makes the order of the fields count, so a width and height swapped do
// not cancel out. A negative turn wraps to a large number, which does not matter: the tuple's
// equality decides, the hash only picks the bucket.
std::size_t SpriteBaker::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(std::get<0>(k));
    for (const std::size_t part : {static_cast<std::size_t>(std::get<1>(k)), static_cast<std::size_t>(std::get<2>(k)),
                                   static_cast<std::size_t>(std::get<3>(k)), static_cast<std::size_t>(std::get<4>(k)),
                                   static_cast<std::size_t>(std::get<5>(k)), static_cast<std::size_t>(std::get<6>(k))})
        h = static_cast<std::size_t>((h ^ part) * 0x100000001b3ull);   // 32 bits in the browser build
    return h;
}

SpriteBaker::SpriteBaker(SDL_Renderer* renderer, SpriteCache& sprites) : _renderer(renderer), _sprites(sprites) {}

SpriteBaker::~SpriteBaker() {
    // A failed bake leaves an entry with a null texture, hence the check. Textures belong to their
    // renderer, so the baker must go before the renderer does.
    for (auto& [key, entry] : _baked)
        if (entry.baked.sprite.texture) SDL_DestroyTexture(entry.baked.sprite.texture);
}

const Sprite* SpriteBaker::Get(const std::string& path, int width, int height, int slice, int border) {
    const BakedSprite* baked = Get(BakeRequest{path, width, height, slice, border});
    return baked ? &baked->sprite : nullptr;
}

const Sprite* SpriteBaker::Tile(SDL_Color color) {
    // Sized fills a tile with white and Tint gives 255 * c / 255 = c, so the tile holds exactly
    // the colour asked for. Tiles wait for their second frame like other requests, so the first
    // call for a colour returns null.
    const BakedSprite* baked = Get(BakeRequest{kTilePath, TileSize, TileSize, 0, 0, 0, color});
    return baked ? &baked->sprite : nullptr;
}

const BakedSprite* SpriteBaker::Get(const BakeRequest& request) {
    // The limit applies before turning: 4096 x 4096 at four bytes a pixel already takes 64 MiB.
    if (request.width <= 0 || request.height <= 0 || request.width > kLargestSide || request.height > kLargestSide)
        return nullptr;
    Key& key = _key;   // kept from call to call, so that looking up a known one allocates nothing
    std::get<0>(key).assign(request.path);
    std::get<1>(key) = request.width, std::get<2>(key) = request.height;
    std::get<3>(key) = request.slice, std::get<4>(key) = request.border;
    std::get<5>(key) = request.turn, std::get<6>(key) = Packed(request.tint);
    if (auto it = _baked.find(key); it != _baked.end()) {
        it->second.lastUsed = _frame;
        // A null texture marks a bake that failed. Its entry is stamped all the same, so a request
        // that keeps coming is not tried again every frame.
        return it->second.baked.sprite.texture ? &it->second.baked : nullptr;
    }
    auto seen = _seen.find(key);
    // First asked in frame 10, a request is made in frame 11. If it comes back only in frame 12,
    // then 10 + 1 < 12 and the count starts over from 12.
    if (seen == _seen.end() || seen->second + 1 < _frame) {
        _seen[key] = _frame;
        return nullptr;
    }
    if (seen->second == _frame) return nullptr;   // asked twice in the first frame: still new
    _seen.erase(seen);
    // Growing an unordered_map does not move its elements, so the pointer returned below holds
    // until EndFrame drops the entry.
    Entry& entry = _baked[key];
    entry.baked = Bake(request);
    entry.lastUsed = _frame;
    return entry.baked.sprite.texture ? &entry.baked : nullptr;
}

void SpriteBaker::EndFrame() {
    ++_frame;
    if (_frame % 30 != 0) return;
    // A request stamped in the frame just ended must survive this, or it could not be made in the
    // next one.
    std::erase_if(_seen, [&](const auto& item) { return item.second + 2 < _frame; });
    for (auto it = _baked.begin(); it != _baked.end();) {
        // An entry last used in frame 100 goes at frame 720, the first multiple of 30 past 700.
        if (it->second.lastUsed + kForgetAfterFrames < _frame) {
            if (it->second.baked.sprite.texture) SDL_DestroyTexture(it->second.baked.sprite.texture);
            it = _baked.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Surface* SpriteBaker::Sized(const BakeRequest& request) {
    const int width = request.width, height = request.height;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    if (request.path == kTilePath) {
        SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 255));
        return target;
    }
    // The source stays with the sprite cache, so it is not freed here; the target passes to the
    // caller.
    SDL_Surface* source = _sprites.Pixels(std::string(request.path));
    if (!source) {
        SDL_FreeSurface(target);
        return nullptr;
    }
    // Without this the blit would blend the source onto the clear target instead of copying its
    // alpha as it is.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    auto stretch = [&](SDL_Rect from, SDL_Rect to) {
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
        if (from.w == to.w && from.h == to.h) SDL_BlitSurface(source, &from, target, &to);
        else SDL_SoftStretchLinear(source, &from, target, &to);
    };
    if (request.slice <= 0) {
        stretch({0, 0, source->w, source->h}, {0, 0, width, height});
    } else {
        // Halving keeps opposite borders from overlapping. With a 64-pixel source, slice 20,
        // border 30 and width 200, sx is 0, 20, 44, 64 and dx is 0, 30, 170, 200: the corners go
        // from 20 to 30 pixels and the middle from 24 to 140.
        const int s = std::min({request.slice, source->w / 2, source->h / 2});
        const int b = std::min({request.border, width / 2, height / 2});
        const int sx[4] = {0, s, source->w - s, source->w}, sy[4] = {0, s, source->h - s, source->h};
        const int dx[4] = {0, b, width - b, width}, dy[4] = {0, b, height - b, height};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                stretch({sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                        {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
    }
    return target;
}

// The picture turned clockwise by `degrees` about its centre, each pixel taking the picture's pixel
// under its centre (as SDL's triangle drawing does), cut to the pixels that show.
SDL_Surface* SpriteBaker::Turned(SDL_Surface* picture, float degrees, float& centreX, float& centreY) {
    const double r = degrees * 3.14159265358979 / 180.0, cs = std::cos(r), sn = std::sin(r);
    const double w = picture->w, h = picture->h;
    // The absolute values make room for turns either way. A 100 x 100 picture at 15 degrees needs
    // 96.6 + 25.9 = 122.5, so the box is 123 + 2 = 125 wide.
    const int boxW = static_cast<int>(std::ceil(std::abs(w * cs) + std::abs(h * sn))) + 2;
    const int boxH = static_cast<int>(std::ceil(std::abs(w * sn) + std::abs(h * cs))) + 2;
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!box) return nullptr;
    int left = boxW, top = boxH, right = 0, bottom = 0;
    for (int y = 0; y < boxH; ++y) {
        Uint32* row = Row(box, y);
        const double py = y + 0.5 - boxH / 2.0;
        for (int x = 0; x < boxW; ++x) {
            const double px = x + 0.5 - boxW / 2.0;
            // Works backwards: the output pixel's centre is turned by the opposite angle into the
            // picture, so every output pixel gets one answer and no holes appear.
            const double u = cs * px + sn * py + w / 2, v = -sn * px + cs * py + h / 2;
            Uint32 pixel = 0;
            if (u >= 0 && v >= 0 && u < w && v < h) pixel = Row(picture, static_cast<int>(v))[static_cast<int>(u)];
            row[x] = pixel;
            if (pixel >> 24) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right <= left || bottom <= top) left = top = 0, right = bottom = 1;   // nothing shows: one clear pixel
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888);
    if (cut) {
        SDL_SetSurfaceBlendMode(box, SDL_BLENDMODE_NONE);
        SDL_Rect from{left, top, right - left, bottom - top};
        SDL_BlitSurface(box, &from, cut, nullptr);
        // The picture's centre sits at the box's centre, so cutting only shifts it: a 125-wide box
        // cut at left 2 gives 60.5.
        centreX = static_cast<float>(boxW / 2.0 - left);
        centreY = static_cast<float>(boxH / 2.0 - top);
    }
    SDL_FreeSurface(box);
    return cut;
}

BakedSprite SpriteBaker::Bake(const BakeRequest& request) {
    BakedSprite baked;
    SDL_Surface* picture = Sized(request);
    if (!picture) return baked;
    // Tinting comes before turning, while the picture has no empty margin to work through, and a
    // fully clear tint then lets Turned cut it down to one pixel.
    if (!White(request.tint)) Tint(picture, request.tint);
    baked.centreX = static_cast<float>(picture->w) / 2.0f;
    baked.centreY = static_cast<float>(picture->h) / 2.0f;
    if (request.turn != 0) {
        const float degrees = static_cast<float>(request.turn) * TurnStep;
        SDL_Surface* turned = Turned(picture, degrees, baked.centreX, baked.centreY);
        SDL_FreeSurface(picture);
        if (!turned) return baked;
        picture = turned;
    }
    // Measured last, because the rectangles must be in pixels of the final, turned and cut
    // picture.
    SpriteCache::Measure(picture, baked.sprite);
    baked.sprite.width = picture->w;
    baked.sprite.height = picture->h;
    baked.sprite.texture = SDL_CreateTextureFromSurface(_renderer, picture);
    SDL_FreeSurface(picture);
    if (baked.sprite.texture) SDL_SetTextureBlendMode(baked.sprite.texture, SDL_BLENDMODE_BLEND);
    return baked;
}

} // namespace Quillfen::Frontend
