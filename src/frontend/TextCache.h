// Lays out and renders the text of labels: rich-text runs broken into lines at the box width
// (between any two Chinese characters, at spaces in Latin text, never before closing
// punctuation), aligned in the box, each run a white texture tinted when drawn. Large text is laid
// out at the largest scale up to the asked one at which it stays inside the box. A layout is kept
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
    float scale = 1;                    // of the label's font sizes: 1, or up to the asked text scale
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, SpriteCache& sprites);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label laid out in a box of that pixel size; `pixelsPerUnit` turns its font size into pixels.
    // A text scale above 1 enlarges the font sizes as far as the text and its outline stay inside the box (never
    // below the label's own sizes, so text that overflows at those stays as it is).
    const TextLayout& Get(const Engine::Label& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                          float textScale = 1);
    void EndFrame();   // forgets layouts no label asked for lately
    std::size_t Size() const { return _entries.size(); }

    // For the software renderer, which blends a tinted copy several times slower than a plain one:
    // one of this cache's text textures with the tint multiplied in, made by the renderer once it
    // was asked for two frames running, and kept with its layout. Null until then, and for a
    // texture the cache does not hold (draw the white one tinted).
    SDL_Texture* Tinted(SDL_Texture* white, std::uint32_t rgba);

private:
    struct Tint {
        SDL_Texture* white = nullptr;
        std::uint32_t rgba = 0;
        SDL_Texture* tinted = nullptr;   // null while only asked for once
        std::uint64_t asked = 0;         // the frame it was last asked for
    };
    struct Entry {
        TextLayout layout;
        std::vector<SDL_Texture*> textures;
        std::vector<Tint> tints;
        std::uint64_t lastUsed = 0;
    };
    void Forget(Entry& entry);   // its textures and tints, and where they were found
    struct Measured;   // the text broken into measured lines at one size, not drawn yet
    Measured Measure(const Engine::Label& label, float pixelsPerUnit, float boxWidth);
    TextLayout Build(const Engine::Label& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                     float textScale, std::vector<SDL_Texture*>& textures);
    TextLayout Draw(const Measured& text, const Engine::Label& label, float pixelsPerUnit, float boxWidth,
                    float boxHeight, std::vector<SDL_Texture*>& textures);

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    SpriteCache& _sprites;
    std::unordered_map<std::string, std::unique_ptr<Entry>> _entries;
    std::unordered_map<SDL_Texture*, Entry*> _entryOf;   // of every text texture
    std::string _key;   // the last key looked up; its room is kept
    std::uint64_t _frame = 0;
};

} // namespace Quillfen::Frontend
