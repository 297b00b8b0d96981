/*
 * Draws the UI in two halves: Prepare walks the objects and turns images and labels into a flat
 * list of commands with a shared vertex array, and Render replays that list through SDL. Prepare
 * returns whether the list differs from the one rendered last, so a caller can skip an unchanged
 * frame. Whole images, bars, slices and text pieces go through AddQuad, while a partial radial
 * fill builds its own triangles. Rectangles arrive with y up and leave as pixels with y down.
 */
#include "frontend/UiRenderer.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/TextScale.h"
#include "frontend/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Frontend {

namespace {

SDL_Color ToSdl(Engine::Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Exact comparison is enough: an unchanged scene goes through the same arithmetic and yields the
// same floats.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

// Fractions of the rectangle where a radial fill's edge meets its border, clockwise from the top.
Engine::Vec2 RadialEdge(float angle, float halfWidth, float halfHeight) {
    // Angles start at the top, so x follows the sine and y the cosine. The ray is stretched until
    // it meets the nearer side; a component close to 0 never reaches its side and is skipped,
    // which also avoids dividing by zero. The result is an offset from the centre: with half sizes
    // 50 and 20, a quarter turn gives (50, 0).
    const float sx = std::sin(angle), cy = std::cos(angle);
    float t = 1e30f;
    if (std::abs(sx) > 1e-6f) t = std::min(t, halfWidth / std::abs(sx));
    if (std::abs(cy) > 1e-6f) t = std::min(t, halfHeight / std::abs(cy));
    return {sx * t, cy * t};
}

} // namespace

// A field added to Command must be added here too, or a change in it alone would make Prepare
// report an unchanged frame.
bool UiRenderer::Command::operator==(const Command& o) const {
    return kind == o.kind && texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
           src.h == o.src.h && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           firstVertex == o.firstVertex && vertexCount == o.vertexCount && opaque == o.opaque;
}

UiRenderer::UiRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _fonts(), _sprites(renderer), _texts(renderer, _fonts, _sprites) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Other renderers get no baker, so _baker stays null and must be tested before use.
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        _baker = std::make_unique<SpriteBaker>(_renderer, _sprites);
}

// Starts a clip unless it is the one of the commands collected last (always: a canvas starts).
void UiRenderer::ClipTo(PixelRect& clipped, const PixelRect& r, bool always) {
    // Compared with the clip recorded last, so a row of objects under one mask adds a single
    // command.
    if (!always && r.x == clipped.x && r.y == clipped.y && r.w == clipped.w && r.h == clipped.h) return;
    clipped = r;
    Command clip;
    clip.kind = Kind::Clip;
    // The clip borrows dst, and Render casts it back to integers; whole numbers below 2^24 survive
    // the trip through float exactly.
    clip.dst = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
    _commands.push_back(clip);
}

bool UiRenderer::Prepare(int width, int height) {
    _commands.clear();
    _vertices.clear();
    // What the walk carries from object to object, in one place: each visitor then holds two
    // pointers, which std::function keeps without a heap allocation every frame.
    struct WalkState {
        PixelRect clipped{};   // the clip of the commands collected last
        float textScale = 1;   // of the canvas being walked, in the player's text size
    } walk;
    UiTraversal::Walk(
        width, height,
        [this, &walk](const VisitedObject& v) {
            const auto* image = v.object.GetComponent<Engine::Image>();
            const auto* label = v.object.GetComponent<Engine::Label>();
            if (!(image && image->Enabled()) && !(label && label->Enabled())) return;
            // Returning here also leaves the text cache unasked, so the layout of a label that
            // stays masked is dropped in time.
            if (v.clip.w <= 0 || v.clip.h <= 0) return;   // masked away entirely
            ClipTo(walk.clipped, v.clip, false);
            const Engine::Rect rect = Engine::Layout::CanvasRect(v.object);
            // The image goes first, so a label on the same object lies over it.
            if (image && image->Enabled()) AddImage(*image, rect, v.pixelFromCanvas);
            if (label && label->Enabled()) {
                // The box uses the viewport's scale alone, while the font also takes the object's
                // vertical scale: with 2 and 1.5 the text is laid out at 3 pixels per unit. abs()
                // keeps a mirrored object from giving a negative font size.
                const Engine::Vec2 scale = Engine::Layout::CanvasScale(v.object);
                AddLabel(*label, rect, v.pixelFromCanvas, v.viewport.Scale(), v.viewport.Scale() * std::abs(scale.y),
                         walk.textScale);
            }
        },
        [this, &walk](const Engine::Canvas& canvas, const Viewport& viewport) {
            ClipTo(walk.clipped, viewport.CanvasPixels(), true);
            // Holds for the objects visited from here until the next canvas.
            walk.textScale = Engine::TextScale::Factor(canvas);
        });
    // Comes after the walk: the layouts just used carry the current frame number, so this sweep
    // cannot destroy textures that the new commands point to.
    _texts.EndFrame();
    if (_baker) _baker->EndFrame();
    // The sizes are checked first because std::equal with three iterators takes the second range
    // to be at least as long as the first. The comparison is with the list last rendered, not last
    // prepared, so a change whose Render was skipped is still reported next time.
    if (!_rendered || _commands.size() != _lastRendered.size() || _vertices.size() != _lastVertices.size()) return true;
    if (!std::equal(_commands.begin(), _commands.end(), _lastRendered.begin())) return true;
    return !std::equal(_vertices.begin(), _vertices.end(), _lastVertices.begin(), SameVertex);
}

void UiRenderer::Render() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(_renderer);
    // Order matters: a clip holds for the commands after it until the next clip, and later pieces
    // paint over earlier ones.
    for (const Command& c : _commands) {
        switch (c.kind) {
        case Kind::Clip: {
            const SDL_Rect clip{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                                static_cast<int>(c.dst.h)};
            SDL_RenderSetClipRect(_renderer, &clip);
            break;
        }
        case Kind::Fill:
            // Opaque pieces skip blending: the software renderer then fills and copies rows directly.
            SDL_SetRenderDrawBlendMode(_renderer, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(_renderer, &c.dst);
            break;
        case Kind::Copy:
            // Blend mode and tint are stored on the texture, which several commands may share, so
            // each copy sets them all; otherwise the previous user's tint would carry over.
            SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(_renderer, c.texture, &c.src, &c.dst);
            break;
        case Kind::Triangles:
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
            // Without an index array, three vertices in a row make one triangle. The address is
            // formed only now because _vertices may have moved in memory while it was growing; the
            // command therefore keeps an index.
            SDL_RenderGeometry(_renderer, c.texture, _vertices.data() + c.firstVertex, c.vertexCount, nullptr, 0);
            break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _lastRendered = _commands;
    _lastVertices = _vertices;
    _rendered = true;
}

void UiRenderer::AddImage(const Engine::Image& image, const Engine::Rect& rectIn, const Affine& toPixels) {
    // An empty path gives null as well, and then a plain rectangle in the image's colour is drawn.
    const Sprite* sprite = _sprites.Get(image.sprite);
    if (!image.sprite.empty() && !sprite) return;   // logged once by the cache; a missing sprite draws nothing
    const SDL_Color color = ToSdl(image.color);
    if (color.a == 0 || rectIn.w <= 0 || rectIn.h <= 0) return;
    Engine::Rect rect = rectIn;
    if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        const float aspect = static_cast<float>(sprite->width) / sprite->height;
        // Fits the picture inside the rectangle and centres it: a 2:1 sprite in 300 by 100 becomes
        // 200 wide and moves right by 50.
        if (rect.w / rect.h > aspect) {
            const float w = rect.h * aspect;
            rect.x += (rect.w - w) / 2;
            rect.w = w;
        } else {
            const float h = rect.w / aspect;
            rect.y += (rect.h - h) / 2;
            rect.h = h;
        }
    }
    // fillAmount counts only together with a fill method; without one the image is whole, even at
    // an amount of 0.
    const float amount = image.fillMethod == Engine::FillMethod::None ? 1 : image.fillAmount;
    if (amount <= 0) return;
    bool sliced = image.slice > 0 && sprite && image.fillMethod == Engine::FillMethod::None;
    if (_baker && sprite && toPixels.IsAxisAlignedFlipY()) {
        // Drawn at another size than its own, or sliced: use (or start) a copy made at that size.
        const float x0 = std::round(toPixels.a * rect.x + toPixels.e), x1 = std::round(toPixels.a * (rect.x + rect.w) + toPixels.e);
        const float y0 = std::round(toPixels.d * (rect.y + rect.h) + toPixels.f), y1 = std::round(toPixels.d * rect.y + toPixels.f);
        const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
        if (sliced || w != sprite->width || h != sprite->height) {
            // Shrinks the border as AddSliced does when the rectangle is too small: a slice of 20
            // in a width of 30 is multiplied by 0.75 and becomes 15, half the width.
            const float border = sliced ? image.slice * std::min({1.0f, rect.w / (2.0f * image.slice), rect.h / (2.0f * image.slice)}) : 0;
            const int borderPixels = static_cast<int>(std::lround(border * toPixels.a));
            // While this is null the original sprite is drawn scaled or sliced. A baked copy
            // already contains its borders, so sliced must be cleared or they would be cut a
            // second time. The fills below work with fractions of the picture and suit either
            // sprite.
            if (const Sprite* baked = _baker->Get(image.sprite, w, h, sliced ? image.slice : 0, borderPixels)) {
                sprite = baked;
                sliced = false;
            }
        }
    }
    switch (image.fillMethod) {
    case Engine::FillMethod::None:
        if (sliced) AddSliced(*sprite, rect, static_cast<float>(image.slice), color, toPixels);
        else AddQuad(sprite, rect, {}, color, toPixels);
        break;
    case Engine::FillMethod::Horizontal: {
        Engine::Rect part = rect;
        // The rectangle and the texture range shrink together, so the picture is uncovered rather
        // than squeezed: at 0.25 the left quarter shows u from 0 to 0.25, reversed the right
        // quarter shows 0.75 to 1.
        part.w = rect.w * amount;
        Uv uv{0, 0, amount, 1};
        if (image.fillReverse) {
            part.x = rect.x + rect.w - part.w;
            uv = {1 - amount, 0, 1, 1};
        }
        AddQuad(sprite, part, uv, color, toPixels);
        break;
    }
    case Engine::FillMethod::Vertical: {
        Engine::Rect part = rect;
        part.h = rect.h * amount;
        Uv uv{0, 1 - amount, 1, 1};   // from the bottom: the lower part of the picture
        if (image.fillReverse) {
            part.y = rect.y + rect.h - part.h;
            uv = {0, 0, 1, amount};
        }
        AddQuad(sprite, part, uv, color, toPixels);
        break;
    }
    case Engine::FillMethod::Radial:
        // A complete turn needs no wedges, and as a quad it can be snapped to pixels and copied.
        if (amount >= 1) AddQuad(sprite, rect, {}, color, toPixels);
        else AddRadial(sprite, rect, amount, image.fillReverse, color, toPixels);
        break;
    }
}

void UiRenderer::AddLabel(const Engine::Label& label, const Engine::Rect& rect, const Affine& toPixels,
                          float viewScale, float fontPixelsPerUnit, float textScale) {
    if (label.text.empty() || label.color.a <= 0) return;
    // The box is laid out at the canvas's own scale; rotation and press scale come from toPixels.
    const float perUnit = std::max(viewScale, 1e-3f);
    // The layout is in pixels, and dividing by perUnit brings it back to canvas units for
    // toPixels; the lower bound on perUnit keeps that division away from zero.
    const TextLayout& layout = _texts.Get(label, fontPixelsPerUnit, rect.w * perUnit, rect.h * perUnit, textScale);
    for (const TextPiece& piece : layout.pieces) {
        // Pieces measure y down from the top, the rectangle up from its bottom: with a height of
        // 100 and perUnit 1, a piece at y 10 that is 20 high has its lower edge at 70.
        const Engine::Rect at{rect.x + piece.x / perUnit, rect.y + rect.h - (piece.y + piece.h) / perUnit,
                              piece.w / perUnit, piece.h / perUnit};
        // The label's alpha is left out of these colours because it is multiplied in below; taking
        // it here as well would fade the text twice. Sprites keep their own colours and follow
        // only that alpha.
        Engine::Color tint;
        if (!piece.sprite.empty()) tint = {1, 1, 1, 1};
        else if (piece.outline) tint = label.outlineColor;
        else tint = piece.color.value_or(Engine::Color{label.color.r, label.color.g, label.color.b, 1});
        tint.a *= label.color.a;
        if (!piece.sprite.empty()) {
            if (const Sprite* sprite = _sprites.Get(piece.sprite)) AddQuad(sprite, at, {}, ToSdl(tint), toPixels);
            continue;
        }
        // A temporary is enough, since AddQuad copies the texture pointer into the command. opaque
        // stays false, as the edges of letters need blending.
        const Sprite text{piece.texture, static_cast<int>(piece.w), static_cast<int>(piece.h)};
        AddQuad(&text, at, {}, ToSdl(tint), toPixels);
    }
}

void UiRenderer::AddQuad(const Sprite* sprite, const Engine::Rect& r, Uv uv, SDL_Color color, const Affine& m) {
    if (m.IsAxisAlignedFlipY()) {
        // Snapped to whole pixels, so neighbouring pieces meet without seams and text stays sharp.
        const float x0 = std::round(m.a * r.x + m.e), x1 = std::round(m.a * (r.x + r.w) + m.e);
        const float y0 = std::round(m.d * (r.y + r.h) + m.f), y1 = std::round(m.d * r.y + m.f);
        // Rounding can leave nothing to draw: edges at 10.6 and 11.4 both become 11.
        if (x1 <= x0 || y1 <= y0) return;
        Command c;
        c.color = color;
        c.dst = {x0, y0, x1 - x0, y1 - y0};
        // Both the tint and the picture must be solid; without blending, a see-through part would
        // overwrite what lies beneath it.
        c.opaque = color.a == 255 && (!sprite || sprite->opaque);
        if (sprite) {
            c.kind = Kind::Copy;
            c.texture = sprite->texture;
            const int sx0 = static_cast<int>(std::lround(uv.u0 * sprite->width));
            const int sy0 = static_cast<int>(std::lround(uv.v0 * sprite->height));
            // At least one source pixel is taken: on a sprite 10 wide, u from 0 to 0.02 rounds to
            // a width of 0 and is raised to 1.
            c.src = {sx0, sy0, std::max(1, static_cast<int>(std::lround(uv.u1 * sprite->width)) - sx0),
                     std::max(1, static_cast<int>(std::lround(uv.v1 * sprite->height)) - sy0)};
        }
        _commands.push_back(c);
        return;
    }
    auto vertex = [&](float x, float y, float u, float v) {
        const Engine::Vec2 p = m.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, color, {u, v}};
    };
    // The upper corners take v0, because v grows downwards while the rectangle's y grows upwards.
    const SDL_Vertex tl = vertex(r.x, r.y + r.h, uv.u0, uv.v0), tr = vertex(r.x + r.w, r.y + r.h, uv.u1, uv.v0);
    const SDL_Vertex br = vertex(r.x + r.w, r.y, uv.u1, uv.v1), bl = vertex(r.x, r.y, uv.u0, uv.v1);
    Command c;
    c.kind = Kind::Triangles;
    c.texture = sprite ? sprite->texture : nullptr;
    c.firstVertex = static_cast<int>(_vertices.size());
    c.vertexCount = 6;
    _vertices.insert(_vertices.end(), {tl, tr, br, tl, br, bl});
    _commands.push_back(c);
}

void UiRenderer::AddSliced(const Sprite& sprite, const Engine::Rect& r, float border, SDL_Color color, const Affine& m) {
    // The corners keep their size (one sprite pixel per canvas unit) unless the rectangle is too small.
    const float shrink = std::min({1.0f, r.w / (2 * border), r.h / (2 * border)});
    const float b = border * shrink;
    // The texture side uses the full border, not the shrunken one, so a small rectangle shows
    // whole corners at reduced size. The cap keeps opposite borders from overlapping: 20 of 64
    // pixels is 0.3125, 20 of 30 is held at 0.5.
    const float bu = std::min(0.5f, border / sprite.width), bv = std::min(0.5f, border / sprite.height);
    const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
    const float ys[4] = {r.y + r.h, r.y + r.h - b, r.y + b, r.y};   // top to bottom
    const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Neighbouring cells share the same edge values, so AddQuad rounds a common edge to
            // the same pixel and no gap opens.
            const Engine::Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            // When the borders use up the whole width or height, the middle cells are empty.
            if (cell.w <= 0 || cell.h <= 0) continue;
            AddQuad(&sprite, cell, {us[col], vs[row], us[col + 1], vs[row + 1]}, color, m);
        }
}

void UiRenderer::AddRadial(const Sprite* sprite, const Engine::Rect& r, float amount, bool counterClockwise,
                           SDL_Color color, const Affine& m) {
    constexpr float kTau = 6.28318530718f;
    const float hw = r.w / 2, hh = r.h / 2;
    const Engine::Vec2 centre = r.Center();
    const float end = amount * kTau;
    // The angle from the top to the upper right corner, 45 degrees for a square. Corners the sweep
    // passes get a ray of their own, as a straight edge between two border points would cut them
    // off. A square filled to one half has rays at 0, 45, 135 and 180 degrees, which make three
    // triangles.
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0};
    for (float a : {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    auto vertex = [&](Engine::Vec2 offset) {
        // Only the position is mirrored. The texture coordinates below are taken from the mirrored
        // point, so the sweep turns the other way while the picture stays as it is.
        if (counterClockwise) offset.x = -offset.x;
        const Engine::Vec2 at{centre.x + offset.x, centre.y + offset.y};
        const Engine::Vec2 p = m.Apply(at);
        return SDL_Vertex{{p.x, p.y}, color, {(at.x - r.x) / r.w, (r.y + r.h - at.y) / r.h}};
    };
    Command c;
    c.kind = Kind::Triangles;
    c.texture = sprite ? sprite->texture : nullptr;
    c.firstVertex = static_cast<int>(_vertices.size());
    const SDL_Vertex middle = vertex({0, 0});
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        _vertices.push_back(middle);
        _vertices.push_back(vertex(RadialEdge(angles[i], hw, hh)));
        _vertices.push_back(vertex(RadialEdge(angles[i + 1], hw, hh)));
    }
    c.vertexCount = static_cast<int>(_vertices.size()) - c.firstVertex;
    _commands.push_back(c);
}

} // namespace Quillfen::Frontend
