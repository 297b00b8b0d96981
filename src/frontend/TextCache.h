// Lays out and renders the text of labels: rich-text runs broken into lines at the box width
// (between any two Chinese characters, at spaces in Latin text, never before closing
// punctuation), aligned in the box, each run a white texture tinted when drawn. A layout is kept
// while labels keep asking for it, so unchanged text costs nothing per frame.
#pragma once

#include "engine/Label.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Quillfen::Frontend {

class FontLibrary;
class SpriteCache;

struct TextPiece {
    float x = 0, y = 0, w = 0, h = 0;   // pixels from the box's top-left corner, y down
    SDL_Texture* texture = nullptr;     // white text, or null for a sprite
    std::string sprite;                 // the sprite's resource path
    std::optional<Engine::Color> color; // from the markup; none: the label's colour
    bool outline = false;               // drawn first, in the outline colour
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    float width = 0, height = 0;        // of the laid-out block, in pixels
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, SpriteCache& sprites);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label laid out in a box of that pixel size; `pixelsPerUnit` turns its font size into pixels.
    const TextLayout& Get(const Engine::Label& label, float pixelsPerUnit, float boxWidth, float boxHeight);
    void EndFrame();   // forgets layouts no label asked for lately
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        TextLayout layout;
        std::vector<SDL_Texture*> textures;
        std::uint64_t lastUsed = 0;
    };
    TextLayout Build(const Engine::Label& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                     std::vector<SDL_Texture*>& textures);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    SpriteCache& _sprites;
    std::unordered_map<std::string, std::unique_ptr<Entry>> _entries;
    std::string _key;   // the last key looked up; its room is kept
    std::uint64_t _frame = 0;
};

} // namespace Quillfen::Frontend
