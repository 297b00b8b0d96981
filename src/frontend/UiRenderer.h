// Draws the scene's canvases on an SDL renderer: images (sprite or plain colour, tint, nine-slice,
// preserved aspect, horizontal/vertical/radial fill), labels (rich text through TextCache), each
// with the rotations and press scales of its parents, clipped to its canvas and to the RectMasks
// above it, and letterboxed.
// A frame is first collected as a list of draw commands; an unchanged list needs no redraw.
#pragma once

#include "engine/Layout.h"
#include "frontend/Affine.h"
#include "frontend/FontLibrary.h"
#include "frontend/SpriteBaker.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"
#include "frontend/Viewport.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace Quillfen::Engine {
class Image;
class Label;
} // namespace Quillfen::Engine

namespace Quillfen::Frontend {

class UiRenderer {
public:
    explicit UiRenderer(SDL_Renderer* renderer);   // throws FontMissingError when no CJK font is installed
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Collects the frame for an output of that pixel size; true when it differs from the last one rendered.
    bool Prepare(int width, int height);
    void Render();                       // clears to the letterbox colour and draws what Prepare collected
    void Draw(int width, int height) { Prepare(width, height); Render(); }

    std::size_t CommandCount() const { return _commands.size(); }
    std::size_t Baked() const { return _baker ? _baker->Size() : 0; }   // sprites made at a drawn size
    SpriteCache& Sprites() { return _sprites; }
    TextCache& Texts() { return _texts; }

    static constexpr SDL_Color kLetterbox{16, 14, 22, 255};

private:
    enum class Kind : std::uint8_t { Clip, Fill, Copy, Triangles };
    struct Command {
        Kind kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_Color color{};
        int firstVertex = 0, vertexCount = 0;
        bool opaque = false;   // nothing shows through: no blending needed
        bool operator==(const Command& o) const;
    };
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;   // fractions of the texture, v down
    };

    void ClipTo(PixelRect& clipped, const PixelRect& r, bool always);
    void AddImage(const Engine::Image& image, const Engine::Rect& rect, const Affine& toPixels);
    void AddLabel(const Engine::Label& label, const Engine::Rect& rect, const Affine& toPixels, float viewScale,
                  float fontPixelsPerUnit, float textScale);
    void AddQuad(const Sprite* sprite, const Engine::Rect& rect, Uv uv, SDL_Color color, const Affine& toPixels);
    void AddSliced(const Sprite& sprite, const Engine::Rect& rect, float border, SDL_Color color, const Affine& toPixels);
    void AddRadial(const Sprite* sprite, const Engine::Rect& rect, float amount, bool counterClockwise, SDL_Color color,
                   const Affine& toPixels);

    SDL_Renderer* _renderer;
    FontLibrary _fonts;
    SpriteCache _sprites;
    TextCache _texts;
    std::unique_ptr<SpriteBaker> _baker;   // software renderers only
    std::vector<Command> _commands, _lastRendered;
    std::vector<SDL_Vertex> _vertices, _lastVertices;
    bool _rendered = false;
};

} // namespace Quillfen::Frontend
