// Draws the scene's canvases on an SDL renderer: images (sprite or plain colour, tint, nine-slice,
// preserved aspect, horizontal/vertical/radial fill), labels (rich text through TextCache), each
// with the rotations and press scales of its parents, clipped to its canvas and to the RectMasks
// above it, and letterboxed.
// A frame is first collected as a list of draw commands. Against the list last drawn it gives
// the rectangles that changed: an unchanged list needs no drawing, and where the output keeps its
// pixels (the software renderers) only those rectangles are drawn again. Each rectangle is drawn
// from the last command that covers it with opaque pixels, so what lies below is never drawn and
// nothing is cleared under an opaque background.
#pragma once

#include "engine/Layout.h"
#include "frontend/Affine.h"
#include "frontend/DamageRegion.h"
#include "frontend/FontLibrary.h"
#include "frontend/SpriteBaker.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"
#include "frontend/TurnedBlit.h"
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
    // Draws what Prepare found changed: the changed rectangles, or everything (the letterbox
    // cleared) on the first frame, after Invalidate, at a new size or where the output keeps no pixels.
    void Render();
    void Draw(int width, int height) { Prepare(width, height); Render(); }
    // The output lost its pixels (a window uncovered or resized): the next frame is drawn whole.
    void Invalidate() { _rendered = false; }
    // The surface the software renderer draws on, where sprites turned by a large angle are drawn
    // straight (SDL's own path for them costs some fifteen copies); null: they go through SDL.
    void DrawOn(SDL_Surface* target) { _target = target; }
    // The output rectangles the last Render drew: what a window must show anew.
    const std::vector<SDL_Rect>& Drawn() const { return _drawn; }
    bool KeepsPixels() const { return _keepsPixels; }

    // The labels the frames collect from now on, when kept: each one's rectangle and its laid-out
    // text in output pixels, where it may show (clip) and the draw commands of its text. For checks
    // of the layout, so a frame otherwise keeps none.
    struct ShownLabel {
        const Engine::Label* label = nullptr;   // valid until the scene changes
        SDL_FRect box{}, text{};                // text: empty (w = 0) when nothing of it was drawn
        SDL_FRect button{};                     // the button it labels, its parent; empty when none
        SDL_Rect clip{};
        std::size_t firstCommand = 0, endCommand = 0;
    };
    void KeepLabels(bool keep) { _keepLabels = keep; }
    const std::vector<ShownLabel>& Labels() const { return _labels; }
    // Whether the commands from `from` up to (not with) `to` certainly paint all of r opaque.
    bool Hides(const SDL_Rect& r, std::size_t from, std::size_t to) const;
    // Whether those commands lay a backdrop over the whole output that dims what lies below by
    // half or more (a dialog's): what is under it is set back, out of play.
    bool Dims(std::size_t from, std::size_t to) const;

    std::size_t CommandCount() const { return _commands.size(); }
    std::size_t Baked() const { return _baker ? _baker->Size() : 0; }   // sprites made as drawn
    SpriteCache& Sprites() { return _sprites; }
    TextCache& Texts() { return _texts; }

    static constexpr SDL_Color kLetterbox{16, 14, 22, 255};

private:
    enum class Kind : std::uint8_t { Fill, Copy, Triangles, Turned };   // Turned: a sprite's quad, drawn by TurnedBlit
    struct Command {
        Kind kind = Kind::Fill;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_Color color{};
        int firstVertex = 0, vertexCount = 0;
        bool opaque = false;   // nothing shows through: no blending needed
        TurnedPicture turned;  // Turned: the picture and where each output pixel finds it
        SDL_Rect clip{};       // the output pixels it may draw on: its canvas within the masks above it
        SDL_Rect content{};    // the output pixels its sprite shows on; empty: its whole box
        SDL_Rect bounds{};     // the output pixels it may change
        SDL_Rect cover[2]{};   // output pixels it certainly paints opaque; empty: none
        bool Covers(const SDL_Rect& r) const {
            return DamageRegion::Contains(cover[0], r) || DamageRegion::Contains(cover[1], r);
        }
    };
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;   // fractions of the texture, v down
    };

    bool Same(const Command& last, const Command& now) const;   // of _lastRendered and _commands
    void FindDamage(int width, int height);
    void AddDamage(const SDL_Rect& r, std::size_t firstAbove);
    void RenderRect(SDL_Rect area);
    void Execute(const Command& c, const SDL_Rect& clip);
    void Push(Command c);

    void AddImage(const Engine::Image& image, const Engine::Rect& rect, const Affine& toPixels);
    bool AddTurned(const Engine::Image& image, const Engine::Rect& rect, SDL_Color color, const Affine& toPixels);
    const SDL_Surface* TurnedPixels(const Engine::Image& image, const Sprite* sprite, const Affine& toPixels);
    void AddFill(const Engine::Rect& rect, SDL_Color color, const Affine& toPixels);
    void AddLabel(const Engine::Label& label, const Engine::Rect& rect, const Affine& toPixels, float viewScale,
                  float fontPixelsPerUnit, float textScale);
    // pixels: the sprite's own picture, for drawing it turned straight onto the target.
    void AddQuad(const Sprite* sprite, const Engine::Rect& rect, Uv uv, SDL_Color color, const Affine& toPixels,
                 const SDL_Surface* pixels = nullptr);
    void AddCopy(const Sprite& sprite, SDL_Rect src, SDL_FRect dst, SDL_Color color);
    void AddSliced(const Sprite& sprite, const Engine::Rect& rect, float border, SDL_Color color, const Affine& toPixels);
    void AddRadial(const Sprite* sprite, const Engine::Rect& rect, float amount, bool counterClockwise, SDL_Color color,
                   const Affine& toPixels);

    SDL_Renderer* _renderer;
    FontLibrary _fonts;
    SpriteCache _sprites;
    TextCache _texts;
    std::unique_ptr<SpriteBaker> _baker;   // software renderers only
    bool _keepsPixels = false;             // software renderers: what is drawn stays until drawn over
    SDL_Surface* _target = nullptr;
    std::vector<Command> _commands, _lastRendered;
    std::vector<SDL_Vertex> _vertices, _lastVertices;
    SDL_Rect _clip{};                      // of the commands being collected
    DamageRegion _damage;
    std::vector<SDL_Rect> _drawn;
    bool _keepLabels = false;
    std::vector<ShownLabel> _labels;
    int _width = 0, _height = 0;           // of the frame collected
    int _renderedWidth = 0, _renderedHeight = 0;
    bool _rendered = false;
};

} // namespace Quillfen::Frontend
