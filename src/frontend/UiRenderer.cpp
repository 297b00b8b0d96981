#include "frontend/UiRenderer.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/TextScale.h"
#include "frontend/UiTraversal.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Frontend {

namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

bool White(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

std::uint32_t Packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

SDL_Color ToSdl(Engine::Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The nine-slice border in canvas units: the sprite's own, unless the rectangle is too small for two.
float SliceBorder(const Engine::Image& image, const Engine::Rect& rect) {
    const float slice = static_cast<float>(image.slice);
    return slice * std::min({1.0f, rect.w / (2.0f * slice), rect.h / (2.0f * slice)});
}

// The output rectangle a canvas rectangle lands on (its bounds, when turned).
SDL_FRect OutputBounds(const Engine::Rect& r, const Affine& m) {
    const Engine::Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                                     m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Engine::Vec2& p : corners) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The whole pixels a destination rectangle touches.
SDL_Rect Box(const SDL_FRect& r) {
    const float left = std::floor(r.x), top = std::floor(r.y);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(std::ceil(r.x + r.w) - left),
            static_cast<int>(std::ceil(r.y + r.h) - top)};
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

UiRenderer::UiRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _fonts(), _sprites(renderer), _texts(renderer, _fonts, _sprites) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        _baker = std::make_unique<SpriteBaker>(_renderer, _sprites);
        _keepsPixels = true;
    }
}

bool UiRenderer::Prepare(int width, int height) {
    _commands.clear();
    _vertices.clear();
    _labels.clear();
    _width = width, _height = height;
    // What the walk carries from canvas to canvas: the visitors then hold two pointers, which
    // std::function keeps without a heap allocation every frame.
    float textScale = 1;   // of the canvas being walked, in the player's text size
    const Engine::Layout::StillScene still;   // collecting changes nothing of the scene
    UiTraversal::Walk(
        width, height,
        [this, &textScale](const VisitedObject& v) {
            const auto* image = v.object.GetComponent<Engine::Image>();
            const auto* label = v.object.GetComponent<Engine::Label>();
            if (!(image && image->Enabled()) && !(label && label->Enabled())) return;
            if (v.clip.w <= 0 || v.clip.h <= 0) return;   // masked away entirely
            _clip = {v.clip.x, v.clip.y, v.clip.w, v.clip.h};
            const Engine::Rect rect = Engine::Layout::CanvasRect(v.object);
            if (image && image->Enabled()) AddImage(*image, rect, v.pixelFromCanvas);
            if (label && label->Enabled()) {
                const Engine::Vec2 scale = Engine::Layout::CanvasScale(v.object);
                AddLabel(*label, rect, v.pixelFromCanvas, v.viewport.Scale(), v.viewport.Scale() * std::abs(scale.y),
                         textScale);
            }
        },
        [&textScale](const Engine::Canvas& canvas, const Viewport&) { textScale = Engine::TextScale::Factor(canvas); });
    _texts.EndFrame();
    if (_baker) _baker->EndFrame();
    FindDamage(width, height);
    return !_damage.None();
}

bool UiRenderer::Same(const Command& last, const Command& now) const {
    auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    if (last.kind != now.kind || last.texture != now.texture || last.opaque != now.opaque || !same(last.src, now.src) ||
        !same(last.clip, now.clip) || !same(last.bounds, now.bounds) || last.dst.x != now.dst.x ||
        last.dst.y != now.dst.y || last.dst.w != now.dst.w || last.dst.h != now.dst.h || last.color.r != now.color.r ||
        last.color.g != now.color.g || last.color.b != now.color.b || last.color.a != now.color.a ||
        last.vertexCount != now.vertexCount)
        return false;
    for (int i = 0; i < now.vertexCount; ++i)
        if (!SameVertex(_lastVertices[static_cast<std::size_t>(last.firstVertex + i)],
                        _vertices[static_cast<std::size_t>(now.firstVertex + i)]))
            return false;
    return true;
}

// The rectangles where the commands collected differ from those last rendered: the old and the
// new place of each command that changed, unless a command drawn above it hides it entirely.
void UiRenderer::FindDamage(int width, int height) {
    _damage.Clear();
    const SDL_Rect output{0, 0, width, height};
    if (!_rendered || width != _renderedWidth || height != _renderedHeight) {
        _damage.SetWhole(output);
        return;
    }
    const std::vector<Command>& last = _lastRendered;
    const std::vector<Command>& now = _commands;
    std::size_t first = 0;   // the first command that differs
    while (first < last.size() && first < now.size() && Same(last[first], now[first])) ++first;
    std::size_t lastEnd = last.size(), nowEnd = now.size();   // past the last command that differs
    while (lastEnd > first && nowEnd > first && Same(last[lastEnd - 1], now[nowEnd - 1])) --lastEnd, --nowEnd;
    // Walk both lists together: a command that differs is a piece moved or changed, unless one of
    // the next few of the other list is it, when the ones skipped came or went (a piece appeared,
    // a sliced picture drawn as nine pieces for a frame).
    constexpr std::size_t kLookAhead = 16;
    std::size_t i = first, j = first;
    while (i < lastEnd && j < nowEnd) {
        if (Same(last[i], now[j])) {
            ++i, ++j;
            continue;
        }
        std::size_t gone = 0, came = 0;
        for (std::size_t k = 1; k <= kLookAhead && !gone && !came; ++k) {
            if (i + k < lastEnd && Same(last[i + k], now[j])) gone = k;
            else if (j + k < nowEnd && Same(last[i], now[j + k])) came = k;
        }
        if (gone) {
            for (; gone > 0; --gone, ++i) AddDamage(last[i].bounds, j);
        } else if (came) {
            for (; came > 0; --came, ++j) AddDamage(now[j].bounds, j + 1);
        } else {
            AddDamage(last[i++].bounds, j + 1);
            AddDamage(now[j].bounds, j + 1);
            ++j;
        }
    }
    for (; i < lastEnd; ++i) AddDamage(last[i].bounds, nowEnd);
    for (; j < nowEnd; ++j) AddDamage(now[j].bounds, j + 1);
    _damage.Settle(output);
    if (!_keepsPixels && !_damage.None()) _damage.SetWhole(output);
}

void UiRenderer::AddDamage(const SDL_Rect& r, std::size_t firstAbove) {
    if (DamageRegion::Empty(r)) return;
    auto hidden = [&](const SDL_Rect& part) {
        for (std::size_t j = firstAbove; j < _commands.size(); ++j)
            if (_commands[j].Covers(part)) return true;
        return false;
    };
    if (hidden(r)) return;
    // A large change (a spinning glow behind a dialog) is taken tile by tile, so that what a
    // dialog hides of it is not drawn again.
    constexpr int kTile = 128;
    if (r.w <= 2 * kTile && r.h <= 2 * kTile) {
        _damage.Add(r);
        return;
    }
    for (int y = r.y; y < r.y + r.h; y += kTile)
        for (int x = r.x; x < r.x + r.w; x += kTile) {
            const SDL_Rect tile{x, y, std::min(kTile, r.x + r.w - x), std::min(kTile, r.y + r.h - y)};
            if (!hidden(tile)) _damage.Add(tile);
        }
}

void UiRenderer::Render() {
    _drawn.clear();
    for (const SDL_Rect& area : _damage.Rects()) RenderRect(area);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _damage.Clear();
    _lastRendered = _commands;
    _lastVertices = _vertices;
    _renderedWidth = _width, _renderedHeight = _height;
    _rendered = true;
}

void UiRenderer::RenderRect(SDL_Rect area) {
    // A scaled copy is drawn whole (its box within its clip) wherever it meets the area: clipped
    // otherwise, SDL would resample it from another starting point and its pixels would not match.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Command& c : _commands) {
            if (c.kind != Kind::Copy || (c.src.w == static_cast<int>(c.dst.w) && c.src.h == static_cast<int>(c.dst.h)) ||
                !DamageRegion::Meet(c.bounds, area))
                continue;
            const SDL_Rect whole = DamageRegion::Intersect(Box(c.dst), c.clip);
            if (DamageRegion::Contains(area, whole)) continue;
            area = DamageRegion::Union(area, whole);
            grown = true;
        }
    }
    // Start at the last command that paints the whole area opaque: what lies below never shows.
    std::size_t start = 0;
    bool covered = false;
    for (std::size_t i = _commands.size(); i-- > 0;)
        if (_commands[i].Covers(area)) {
            start = i;
            covered = true;
            break;
        }
    if (!covered) {
        SDL_RenderSetClipRect(_renderer, &area);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
        SDL_RenderFillRect(_renderer, &area);
    }
    SDL_Rect current{0, 0, -1, -1};
    for (std::size_t i = start; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (!DamageRegion::Meet(c.bounds, area)) continue;
        const SDL_Rect clip = DamageRegion::Intersect(c.clip, area);
        if (clip.x != current.x || clip.y != current.y || clip.w != current.w || clip.h != current.h) {
            SDL_RenderSetClipRect(_renderer, &clip);
            current = clip;
        }
        Execute(c, clip);
    }
    _drawn.push_back(area);
}

void UiRenderer::Execute(const Command& c, const SDL_Rect& clip) {
    switch (c.kind) {
    case Kind::Fill:
        // Opaque pieces skip blending: the software renderer then fills and copies rows directly.
        SDL_SetRenderDrawBlendMode(_renderer, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(_renderer, &c.dst);
        break;
    case Kind::Copy:
        SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderCopyF(_renderer, c.texture, &c.src, &c.dst);
        break;
    case Kind::Turned:
        // What SDL has queued goes first, then the picture straight onto the same pixels.
        SDL_RenderFlush(_renderer);
        if (_target && TurnedBlit::Draw(_target, clip, c.turned)) break;
        [[fallthrough]];
    case Kind::Triangles:
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        SDL_RenderGeometry(_renderer, c.texture, _vertices.data() + c.firstVertex, c.vertexCount, nullptr, 0);
        break;
    }
}

// Takes the clip of the object being collected and finds the pixels the command may change.
void UiRenderer::Push(Command c) {
    c.clip = _clip;
    SDL_Rect box{};
    if (c.kind == Kind::Triangles || c.kind == Kind::Turned) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int i = 0; i < c.vertexCount; ++i) {
            const SDL_FPoint p = _vertices[static_cast<std::size_t>(c.firstVertex + i)].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (c.vertexCount > 0)
            box = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                   static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
    } else {
        box = Box(c.dst);
    }
    if (!DamageRegion::Empty(c.content)) box = DamageRegion::Intersect(box, c.content);
    c.bounds = DamageRegion::Intersect(box, c.clip);
    for (SDL_Rect& cover : c.cover) cover = DamageRegion::Intersect(cover, c.clip);
    if (DamageRegion::Empty(c.bounds)) return;   // clipped away entirely
    _commands.push_back(c);
}

void UiRenderer::AddImage(const Engine::Image& image, const Engine::Rect& rectIn, const Affine& toPixels) {
    const Sprite* sprite = _sprites.Get(image.sprite);
    if (!image.sprite.empty() && !sprite) return;   // logged once by the cache; a missing sprite draws nothing
    SDL_Color color = ToSdl(image.color);
    if (color.a == 0 || rectIn.w <= 0 || rectIn.h <= 0) return;
    Engine::Rect rect = rectIn;
    if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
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
    const float amount = image.fillMethod == Engine::FillMethod::None ? 1 : image.fillAmount;
    if (amount <= 0) return;
    if (!sprite && amount >= 1 && toPixels.IsAxisAlignedFlipY()) return AddFill(rect, color, toPixels);
    if (_baker && sprite && amount >= 1 && !toPixels.IsAxisAlignedFlipY() && AddTurned(image, rect, color, toPixels))
        return;
    bool sliced = image.slice > 0 && sprite && image.fillMethod == Engine::FillMethod::None;
    if (_baker && sprite && toPixels.IsAxisAlignedFlipY()) {
        // Drawn at another size than its own, sliced or tinted: use (or start) a copy made so.
        const float x0 = std::round(toPixels.a * rect.x + toPixels.e), x1 = std::round(toPixels.a * (rect.x + rect.w) + toPixels.e);
        const float y0 = std::round(toPixels.d * (rect.y + rect.h) + toPixels.f), y1 = std::round(toPixels.d * rect.y + toPixels.f);
        const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
        const bool tinted = !White(color);
        if (sliced || tinted || w != sprite->width || h != sprite->height) {
            const float border = sliced ? SliceBorder(image, rect) : 0;
            const int borderPixels = static_cast<int>(std::lround(border * toPixels.a));
            if (const BakedSprite* baked = _baker->Get({image.sprite, w, h, sliced ? image.slice : 0, borderPixels, 0, color})) {
                sprite = &baked->sprite;
                sliced = false;
                color = kWhite;
            }
        }
    }
    switch (image.fillMethod) {
    case Engine::FillMethod::None:
        if (sliced) AddSliced(*sprite, rect, static_cast<float>(image.slice), color, toPixels);
        else AddQuad(sprite, rect, {}, color, toPixels, TurnedPixels(image, sprite, toPixels));
        break;
    case Engine::FillMethod::Horizontal: {
        Engine::Rect part = rect;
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
        if (amount >= 1) AddQuad(sprite, rect, {}, color, toPixels, TurnedPixels(image, sprite, toPixels));
        else AddRadial(sprite, rect, amount, image.fillReverse, color, toPixels);
        break;
    }
}

// The picture of a sprite drawn turned, for drawing it straight onto the target; null when it is
// drawn upright or there is no target to draw on.
const SDL_Surface* UiRenderer::TurnedPixels(const Engine::Image& image, const Sprite* sprite, const Affine& m) {
    if (!_baker || !sprite || image.sprite.empty() || m.IsAxisAlignedFlipY()) return nullptr;
    return _sprites.Pixels(image.sprite);
}

// A sprite turned by a small angle (an idle clip's sway, a star set askew): a copy made turned in
// fixed steps, drawn as a plain blit centred where the turned rectangle's centre lies. False when
// the map is no plain turn of the canvas, the angle is too large or the copy is not made yet.
bool UiRenderer::AddTurned(const Engine::Image& image, const Engine::Rect& rect, SDL_Color color, const Affine& m) {
    const float scale = std::hypot(m.a, m.b);
    if (scale <= 1e-6f) return false;
    const float tolerance = 1e-3f * scale;
    if (std::abs(std::hypot(m.c, m.d) - scale) > tolerance || std::abs(m.a + m.d) > tolerance ||
        std::abs(m.b - m.c) > tolerance)
        return false;
    const float degrees = std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;   // clockwise on the output
    if (std::abs(degrees) > SpriteBaker::LargestTurn) return false;
    const int w = static_cast<int>(std::lround(rect.w * scale)), h = static_cast<int>(std::lround(rect.h * scale));
    if (w <= 0 || h <= 0) return false;
    const bool sliced = image.slice > 0;
    const float border = sliced ? SliceBorder(image, rect) : 0;
    const int turn = static_cast<int>(std::lround(degrees / SpriteBaker::TurnStep));
    const BakedSprite* baked = _baker->Get(
        {image.sprite, w, h, sliced ? image.slice : 0, static_cast<int>(std::lround(border * scale)), turn, color});
    if (!baked) return false;
    const Engine::Vec2 centre = m.Apply(rect.Center());
    const float x0 = std::round(centre.x - baked->centreX), y0 = std::round(centre.y - baked->centreY);
    const Sprite& picture = baked->sprite;
    AddCopy(picture, {0, 0, picture.width, picture.height},
            {x0, y0, static_cast<float>(picture.width), static_cast<float>(picture.height)}, kWhite);
    return true;
}

// A plain colour. A large translucent one (a dim over the screen below a dialog) is drawn as
// copies of a tile of that colour: SDL's software renderer blends a copy several times faster
// than a fill.
void UiRenderer::AddFill(const Engine::Rect& r, SDL_Color color, const Affine& m) {
    const int x0 = static_cast<int>(std::round(m.a * r.x + m.e)), x1 = static_cast<int>(std::round(m.a * (r.x + r.w) + m.e));
    const int y0 = static_cast<int>(std::round(m.d * (r.y + r.h) + m.f)), y1 = static_cast<int>(std::round(m.d * r.y + m.f));
    constexpr int kTile = SpriteBaker::TileSize;
    if (_baker && color.a < 255 && static_cast<long>(x1 - x0) * (y1 - y0) >= kTile * kTile)
        if (const Sprite* tile = _baker->Tile(color)) {
            for (int y = y0; y < y1; y += kTile)
                for (int x = x0; x < x1; x += kTile) {
                    const int w = std::min(kTile, x1 - x), h = std::min(kTile, y1 - y);
                    AddCopy(*tile, {0, 0, w, h},
                            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)}, kWhite);
                }
            return;
        }
    AddQuad(nullptr, r, {}, color, m);
}

void UiRenderer::AddLabel(const Engine::Label& label, const Engine::Rect& rect, const Affine& toPixels,
                          float viewScale, float fontPixelsPerUnit, float textScale) {
    if (label.text.empty() || label.color.a <= 0) return;
    // The box is laid out at the canvas's own scale; rotation and press scale come from toPixels.
    const float perUnit = std::max(viewScale, 1e-3f);
    const TextLayout& layout = _texts.Get(label, fontPixelsPerUnit, rect.w * perUnit, rect.h * perUnit, textScale);
    ShownLabel* shown = nullptr;
    if (_keepLabels) {
        shown = &_labels.emplace_back();
        shown->label = &label;
        shown->box = OutputBounds(rect, toPixels);
        const Engine::SceneObject* parent = label.Object().Parent();
        if (parent && parent->GetComponent<Engine::Button>() && parent->GetComponent<Engine::Image>())
            shown->button = OutputBounds(Engine::Layout::CanvasRect(*parent), toPixels);
        shown->clip = _clip;
        shown->firstCommand = _commands.size();
    }
    for (const TextPiece& piece : layout.pieces) {
        const Engine::Rect at{rect.x + piece.x / perUnit, rect.y + rect.h - (piece.y + piece.h) / perUnit,
                              piece.w / perUnit, piece.h / perUnit};
        if (shown) shown->text = Union(shown->text, OutputBounds(at, toPixels));
        Engine::Color tint;
        if (!piece.sprite.empty()) tint = {1, 1, 1, 1};
        else if (piece.outline) tint = label.outlineColor;
        else tint = piece.color.value_or(Engine::Color{label.color.r, label.color.g, label.color.b, 1});
        tint.a *= label.color.a;
        if (!piece.sprite.empty()) {
            if (const Sprite* sprite = _sprites.Get(piece.sprite)) AddQuad(sprite, at, {}, ToSdl(tint), toPixels);
            continue;
        }
        Sprite text{piece.texture, static_cast<int>(piece.w), static_cast<int>(piece.h)};
        SDL_Color color = ToSdl(tint);
        if (_baker && !White(color) && toPixels.IsAxisAlignedFlipY())
            if (SDL_Texture* tinted = _texts.Tinted(piece.texture, Packed(color))) {
                text.texture = tinted;
                color = kWhite;
            }
        AddQuad(&text, at, {}, color, toPixels);
    }
    if (shown) shown->endCommand = _commands.size();
}

bool UiRenderer::Hides(const SDL_Rect& r, std::size_t from, std::size_t to) const {
    // The covers drawn between, each within what its command may draw on.
    std::vector<SDL_Rect> covers;
    for (std::size_t i = from; i < to && i < _commands.size(); ++i)
        for (const SDL_Rect& cover : _commands[i].cover) {
            SDL_Rect inClip;
            // Grown by the pixel a scaled piece's cover gives up at each side, so that the pieces
            // of one sliced picture meet again.
            const SDL_Rect grown{cover.x - 1, cover.y - 1, cover.w + 2, cover.h + 2};
            if (cover.w > 0 && cover.h > 0 && SDL_IntersectRect(&grown, &_commands[i].clip, &inClip)) covers.push_back(inClip);
        }
    // A sliced picture paints in pieces: every pixel of r must lie under one of them.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const SDL_Point p{x, y};
            if (std::none_of(covers.begin(), covers.end(), [&p](const SDL_Rect& c) { return SDL_PointInRect(&p, &c); }))
                return false;
        }
    return true;
}

bool UiRenderer::Dims(std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to && i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (c.kind == Kind::Fill && c.color.a >= 128 && c.dst.x <= 0 && c.dst.y <= 0 &&
            c.dst.x + c.dst.w >= static_cast<float>(_width) && c.dst.y + c.dst.h >= static_cast<float>(_height))
            return true;
    }
    return false;
}

void UiRenderer::AddQuad(const Sprite* sprite, const Engine::Rect& r, Uv uv, SDL_Color color, const Affine& m,
                         const SDL_Surface* pixels) {
    if (m.IsAxisAlignedFlipY()) {
        // Snapped to whole pixels, so neighbouring pieces meet without seams and text stays sharp.
        const float x0 = std::round(m.a * r.x + m.e), x1 = std::round(m.a * (r.x + r.w) + m.e);
        const float y0 = std::round(m.d * (r.y + r.h) + m.f), y1 = std::round(m.d * r.y + m.f);
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (sprite) {
            const int sx0 = static_cast<int>(std::lround(uv.u0 * static_cast<float>(sprite->width)));
            const int sy0 = static_cast<int>(std::lround(uv.v0 * static_cast<float>(sprite->height)));
            const int sx1 = static_cast<int>(std::lround(uv.u1 * static_cast<float>(sprite->width)));
            const int sy1 = static_cast<int>(std::lround(uv.v1 * static_cast<float>(sprite->height)));
            const SDL_Rect src{sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
            AddCopy(*sprite, src, dst, color);
            return;
        }
        Command c;
        c.kind = Kind::Fill;
        c.color = color;
        c.dst = dst;
        c.opaque = color.a == 255;
        if (c.opaque) c.cover[0] = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
        Push(c);
        return;
    }
    auto vertex = [&](float x, float y, float u, float v) {
        const Engine::Vec2 p = m.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, color, {u, v}};
    };
    const SDL_Vertex tl = vertex(r.x, r.y + r.h, uv.u0, uv.v0), tr = vertex(r.x + r.w, r.y + r.h, uv.u1, uv.v0);
    const SDL_Vertex br = vertex(r.x + r.w, r.y, uv.u1, uv.v1), bl = vertex(r.x, r.y, uv.u0, uv.v1);
    Command c;
    c.kind = Kind::Triangles;
    c.texture = sprite ? sprite->texture : nullptr;
    c.firstVertex = static_cast<int>(_vertices.size());
    c.vertexCount = 6;
    _vertices.insert(_vertices.end(), {tl, tr, br, tl, br, bl});
    if (_baker && sprite && pixels && pixels->w == sprite->width && pixels->h == sprite->height) {
        // Where each output pixel finds the picture: the inverse of the quad's map.
        const double w = sprite->width, h = sprite->height;
        const double ax = static_cast<double>(m.a) * r.w, ay = static_cast<double>(m.b) * r.w;     // along the picture's u
        const double bx = -static_cast<double>(m.c) * r.h, by = -static_cast<double>(m.d) * r.h;   // along its v (down)
        const double det = ax * by - ay * bx;
        if (std::abs(det) > 1e-9) {
            const double px = tl.position.x, py = tl.position.y;
            const double su = (uv.u1 - uv.u0) * w, sv = (uv.v1 - uv.v0) * h;
            TurnedPicture& t = c.turned;
            t.pixels = pixels;
            t.part = {static_cast<int>(std::lround(uv.u0 * w)), static_cast<int>(std::lround(uv.v0 * h)),
                      static_cast<int>(std::lround(su)), static_cast<int>(std::lround(sv))};
            t.ux = su * by / det, t.uy = -su * bx / det, t.u0 = uv.u0 * w - su * (by * px - bx * py) / det;
            t.vx = -sv * ay / det, t.vy = sv * ax / det, t.v0 = uv.v0 * h - sv * (ax * py - ay * px) / det;
            t.tint = color;
            c.kind = Kind::Turned;
        }
    }
    Push(c);
}

// A 1:1 or scaled blit of part of a sprite. It changes the pixels of what shows of the sprite
// (a pixel more on each side when scaled, where resampling spreads), and hides for certain its
// solid rectangles within that part (a pixel less on each side when scaled). A large blended
// sprite with a large solid middle (a panel) is copied as that middle, unblended, and the
// blended rest around it: SDL's software renderer copies rows twice as fast as it blends them.
void UiRenderer::AddCopy(const Sprite& sprite, SDL_Rect src, SDL_FRect dst, SDL_Color color) {
    constexpr long kSplitArea = 128 * 128;
    const float sx = dst.w / static_cast<float>(src.w), sy = dst.h / static_cast<float>(src.h);
    const bool scaled = sx != 1 || sy != 1;
    const bool solid = color.a == 255 && (sprite.opaque || DamageRegion::Contains(sprite.solid[0], src) ||
                                          DamageRegion::Contains(sprite.solid[1], src));
    const SDL_Rect middle = DamageRegion::Intersect(sprite.solid[0], src);
    if (!solid && !scaled && White(color) && DamageRegion::Area(middle) >= kSplitArea) {
        auto part = [&](SDL_Rect from) {
            if (DamageRegion::Empty(from)) return;
            AddCopy(sprite, from,
                    {dst.x + static_cast<float>(from.x - src.x), dst.y + static_cast<float>(from.y - src.y),
                     static_cast<float>(from.w), static_cast<float>(from.h)},
                    color);
        };
        part(middle);
        part({src.x, src.y, src.w, middle.y - src.y});                                            // above
        part({src.x, middle.y + middle.h, src.w, src.y + src.h - middle.y - middle.h});           // below
        part({src.x, middle.y, middle.x - src.x, middle.h});                                      // left
        part({middle.x + middle.w, middle.y, src.x + src.w - middle.x - middle.w, middle.h});     // right
        return;
    }
    Command c;
    c.kind = Kind::Copy;
    c.texture = sprite.texture;
    c.src = src;
    c.dst = dst;
    c.color = color;
    c.opaque = solid;
    auto toOutput = [&](const SDL_Rect& area, float grow) -> SDL_Rect {
        const SDL_Rect inside = DamageRegion::Intersect(area, src);
        if (DamageRegion::Empty(inside)) return {};
        const int left = static_cast<int>(std::ceil(dst.x + static_cast<float>(inside.x - src.x) * sx - grow));
        const int top = static_cast<int>(std::ceil(dst.y + static_cast<float>(inside.y - src.y) * sy - grow));
        const int right =
            static_cast<int>(std::floor(dst.x + static_cast<float>(inside.x + inside.w - src.x) * sx + grow));
        const int bottom =
            static_cast<int>(std::floor(dst.y + static_cast<float>(inside.y + inside.h - src.y) * sy + grow));
        return right > left && bottom > top ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{};
    };
    if (!DamageRegion::Empty(sprite.content)) {
        c.content = toOutput(sprite.content, scaled ? 1.0f : 0.0f);
        if (DamageRegion::Empty(c.content)) return;   // nothing of the sprite shows in that part
    }
    if (color.a == 255)
        for (int i = 0; i < 2; ++i) c.cover[i] = toOutput(sprite.solid[i], scaled ? -1.0f : 0.0f);
    Push(c);
}

void UiRenderer::AddSliced(const Sprite& sprite, const Engine::Rect& r, float border, SDL_Color color, const Affine& m) {
    // The corners keep their size (one sprite pixel per canvas unit) unless the rectangle is too small.
    const float shrink = std::min({1.0f, r.w / (2 * border), r.h / (2 * border)});
    const float b = border * shrink;
    const float bu = std::min(0.5f, border / static_cast<float>(sprite.width));
    const float bv = std::min(0.5f, border / static_cast<float>(sprite.height));
    const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
    const float ys[4] = {r.y + r.h, r.y + r.h - b, r.y + b, r.y};   // top to bottom
    const float us[4] = {0, bu, 1 - bu, 1}, vs[4] = {0, bv, 1 - bv, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Engine::Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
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
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0};
    for (float a : {corner, kTau / 2 - corner, kTau / 2 + corner, kTau - corner})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    auto vertex = [&](Engine::Vec2 offset) {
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
    Push(c);
}

} // namespace Quillfen::Frontend
