// Sprite textures of one SDL renderer, loaded from PNG files by resource path on first use and
// kept while the renderer lives. A path that is not there is logged once and draws nothing.
// Files are found through Engine::Resources (the overlay folder first).
#pragma once

#include <SDL_rect.h>

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Quillfen::Frontend {

struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;   // no pixel lets anything through: drawn without blending when untinted
    // Rectangles of its pixels (texture pixels) that are all opaque, the widest and the tallest
    // found (a rounded panel: the band across and the band down); empty: none known.
    SDL_Rect solid[2]{};
    SDL_Rect content{};    // the box around its pixels that are not fully clear; empty: the whole picture
};

class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    const Sprite* Get(const std::string& path);   // null when the file is missing or unreadable
    // The picture itself (ARGB8888), read again on first use and kept, for baking; null if unreadable.
    SDL_Surface* Pixels(const std::string& path);

    // The file of a <sprite name=…> tag: a name with a folder or an extension is a path as it is,
    // a bare name is one of the UI sprites, "Sprites/UI/<name>.png".
    static std::string PathOfTag(const std::string& name);
    // Measures an ARGB8888 picture for the drawing: whether it is opaque, its solid rectangles
    // (what a copy of it hides for certain) and the box around what shows of it.
    static void Measure(const SDL_Surface* argb, Sprite& sprite);

private:
    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Sprite> _sprites;   // a missing file keeps a null texture
    std::unordered_map<std::string, SDL_Surface*> _pixels;
};

} // namespace Quillfen::Frontend
