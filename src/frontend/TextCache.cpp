/*
 * Lays out rich text labels and keeps the result with its textures for as long as it is asked for.
 * Get looks a label up by a key of all that shapes it; on a miss, Build calls Measure at falling
 * scales until the text fits, then Draw once to place the pieces and render white textures. Tinted
 * adds coloured copies of those textures, finding their entry through _entryOf. Each entry owns
 * its textures and tints, and Forget must release them before the entry goes. EndFrame advances
 * the frame counter that both the tints and the dropping of old entries depend on.
 */
#include "frontend/TextCache.h"

#include "engine/EngineLog.h"
#include "engine/RichText.h"
#include "frontend/FontLibrary.h"
#include "frontend/SpriteCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace Quillfen::Frontend {

namespace {

constexpr std::uint64_t kForgetAfterFrames = 120;

// Runs that agree in all three fields share one Style. An empty colour means that the text sets
// none, so the piece leaves it to whoever draws.
struct Style {
    int pixels = 1;
    bool bold = false;
    std::optional<Engine::Color> color;
};

// The smallest unit a line can break around. Its width stays 0 for a line break and for text that
// cannot be measured.
struct Atom {
    std::string text;        // one character, one Latin word, a space or a line break
    std::string sprite;      // a sprite path instead of text
    std::size_t style = 0;
    float width = 0;
    bool space = false, newline = false;
    bool fallback = false;   // a character the CJK font leaves blank: drawn with the stand-in font
};

// Reads the length from the lead byte's top bits: 0xC3 gives 2, 0xE4 gives 3, 0xF0 gives 4.
std::size_t CodepointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;   // a stray byte stays one atom, so bad UTF-8 never loops
}

// The one code point of a character atom.
bool DecodeOne(const std::string& text, std::uint32_t& codePoint) {
    // The text must not be empty. Single bytes and cut-off sequences are refused, so only whole
    // multi-byte characters reach the font checks.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = CodepointLength(lead);
    if (length < 2 || length != text.size()) return false;
    // The mask strips the length bits from the lead byte. For the bytes E4 B8 AD it is 0x0F: the
    // value starts at 0x4, becomes 0x138 with the second byte and 0x4E2D with the third.
    std::uint32_t value = lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(text[k]) & 0x3Fu);
    codePoint = value;
    return true;
}

// Characters that must not begin a line (Chinese and Latin closing punctuation).
bool ClosesText(std::string_view c) {
    static constexpr std::string_view closing[] = {"，", "。", "、", "；", "：", "？", "！", "）", "」", "』",
                                                   "》", "〉", "】", "”", "’", "…", "·", ",", ".", ";",
                                                   ":", "?", "!", ")", "]", "}", "%"};
    return std::find(std::begin(closing), std::end(closing), c) != std::end(closing);
}

// Bytes of multi-byte characters fail here whether char is signed (they are negative) or not (they
// lie above '~'). Closing punctuation is left out so that it becomes an atom of its own, which the
// line breaking can recognise.
bool WordByte(char c) { return c > ' ' && c <= '~' && !ClosesText(std::string_view(&c, 1)); }

// "Hi, 你好" becomes the atoms "Hi", ",", a space, "你" and "好". A Latin word thus stays whole, while
// Chinese text may break between any two characters unless the second is closing punctuation.
void SplitIntoAtoms(const std::string& text, std::size_t style, std::vector<Atom>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        Atom atom;
        atom.style = style;
        const char c = text[i];
        if (c == '\n') {
            atom.newline = true;
            ++i;
        } else if (c == ' ' || c == '\t') {
            // A tab counts as one space. Spaces in a row stay separate atoms, so they can be
            // trimmed one by one.
            atom.text = " ";
            atom.space = true;
            ++i;
        } else if (WordByte(c)) {
            std::size_t end = i;
            while (end < text.size() && WordByte(text[end])) ++end;
            atom.text = text.substr(i, end - i);
            i = end;
        } else if (c == '\r') {
            // Dropped, so that "\r\n" makes a single line break.
            ++i;
            continue;
        } else {
            // The minimum stops a sequence cut off at the end of the text from reading past it.
            const std::size_t length = std::min(CodepointLength(static_cast<unsigned char>(c)), text.size() - i);
            atom.text = text.substr(i, length);
            i += length;
        }
        out.push_back(std::move(atom));
    }
}

// The outline's width in pixels: any outline at all is at least one pixel wide.
int OutlinePixels(const Engine::Label& label, float pixelsPerUnit) {
    // 0.3 units at one pixel per unit rounds to 0 and is raised to 1; zero or less means no
    // outline.
    return label.outline > 0 ? std::max(1, static_cast<int>(std::lround(label.outline * pixelsPerUnit))) : 0;
}

// Holds indexes into the atom list, not copies, so the atoms must stay in place while lines refer
// to them.
struct Line {
    std::vector<std::size_t> atoms;
    float width = 0;   // without trailing spaces
};

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, SpriteCache& sprites)
    : _renderer(renderer), _fonts(fonts), _sprites(sprites) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : _entries) Forget(*entry);
}

// Leaves the entry in _entries; callers erase it or are tearing down the whole cache. The textures
// must leave _entryOf too, since a later texture could get the same address and would then lead to
// an entry that is gone.
void TextCache::Forget(Entry& entry) {
    for (SDL_Texture* texture : entry.textures) {
        _entryOf.erase(texture);
        SDL_DestroyTexture(texture);
    }
    for (const Tint& tint : entry.tints)
        if (tint.tinted) SDL_DestroyTexture(tint.tinted);
    entry.textures.clear();
    entry.tints.clear();
}

// Returns null until the same texture and colour are asked for in two frames running, so a colour
// that changes each frame costs no copies. The copy belongs to the entry and may be pushed out by
// later calls, so ask for it again every frame instead of keeping it.
SDL_Texture* TextCache::Tinted(SDL_Texture* white, std::uint32_t rgba) {
    constexpr std::size_t kMostTints = 4;   // a label whose colour keeps changing keeps only the last few
    const auto owner = _entryOf.find(white);
    if (owner == _entryOf.end()) return nullptr;
    // One list serves all textures of the entry, so the limit counts their tints together.
    std::vector<Tint>& tints = owner->second->tints;
    auto it = std::find_if(tints.begin(), tints.end(), [&](const Tint& t) { return t.white == white && t.rgba == rgba; });
    if (it == tints.end()) {
        if (tints.size() >= kMostTints) {
            // The tint not asked for longest makes room, and its copy, if it got one, is destroyed
            // with it.
            auto oldest = std::min_element(tints.begin(), tints.end(), [](const Tint& a, const Tint& b) { return a.asked < b.asked; });
            if (oldest->tinted) SDL_DestroyTexture(oldest->tinted);
            tints.erase(oldest);
        }
        tints.push_back({white, rgba, nullptr, _frame});
        return nullptr;
    }
    // Stamps the new frame but keeps the old one for the test. First asked in frame 10, a tint is
    // still null on a second call in frame 10, because 11 != 10, and is made in frame 11. Should
    // making it fail, the next frame tries again.
    const std::uint64_t before = std::exchange(it->asked, _frame);
    if (it->tinted || before + 1 != _frame) return it->tinted;
    int w = 0, h = 0;
    if (SDL_QueryTexture(white, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* tinted = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tinted) return nullptr;
    // Copied unblended with the tint as SDL's modulation works, so that drawn blended it gives
    // what the white texture drawn tinted gives.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    // The caller may be drawing to a target of its own, so the one in force is saved above and put
    // back after the copy.
    SDL_SetRenderTarget(_renderer, tinted);
    // Blending onto the new texture would mix in its undefined contents and apply alpha twice once
    // the copy is drawn. The white texture gets its blending back below, as it is still drawn
    // directly.
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_NONE);
    // Red is the top byte and alpha the lowest: 0xFF800040 gives 255, 128, 0 and 64.
    auto channel = [rgba](int shift) { return static_cast<Uint8>((rgba >> shift) & 0xFF); };
    SDL_SetTextureColorMod(white, channel(24), channel(16), channel(8));
    SDL_SetTextureAlphaMod(white, channel(0));
    SDL_RenderCopy(_renderer, white, nullptr, nullptr);
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(tinted, SDL_BLENDMODE_BLEND);
    it->tinted = tinted;
    return tinted;
}

const TextLayout& TextCache::Get(const Engine::Label& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                                 float textScale) {
    // The key is built in one string kept from call to call, so that a frame of known texts
    // allocates nothing.
    std::string& key = _key;
    // Whatever Build and its helpers read from the label must go into this key, or a changed label
    // would get the old layout. Colours set inside the text are part of the text itself.
    key.assign(label.text);
    key += '\x1f';
    auto number = [&key](long value, char after) {
        // Large enough for any 64-bit number with its sign, 20 characters at most, so the
        // conversion cannot run out of room.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        key.append(digits, end);
        if (after) key += after;
    };
    // Rounding lets tiny differences share an entry: sizes count in quarter pixels, so 20 units at
    // 1.5 give 120, and scales in thousandths. Box sides count in whole pixels, so 200.2 and 200.4
    // get the layout built for whichever came first.
    number(std::lround(label.fontSize * pixelsPerUnit * 4), ',');
    number(std::lround(pixelsPerUnit * 1000), ',');
    number(std::lround(boxWidth), ',');
    number(std::lround(boxHeight), ',');
    number(static_cast<int>(label.hAlign), 0);
    number(static_cast<int>(label.vAlign), 0);
    key += label.bold ? 'b' : '-';
    key += label.wrap ? 'w' : '-';
    key += ',';
    number(OutlinePixels(label, pixelsPerUnit), ',');
    number(std::lround(textScale * 1000), 0);
    for (const std::string& sprite : label.spriteSet) (key += '\x1e') += sprite;   // <sprite=N> depends on the set
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        // Held by pointer because _entryOf keeps the plain address, which must not change when the
        // map grows.
        auto entry = std::make_unique<Entry>();
        entry->layout = Build(label, pixelsPerUnit, boxWidth, boxHeight, textScale, entry->textures);
        for (SDL_Texture* texture : entry->textures) _entryOf[texture] = entry.get();
        it = _entries.emplace(key, std::move(entry)).first;
    }
    // The reference returned holds until EndFrame drops the entry, which cannot happen while the
    // label is asked for every frame.
    it->second->lastUsed = _frame;
    return it->second->layout;
}

void TextCache::EndFrame() {
    ++_frame;
    if (_frame % 30 != 0) return;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in frame 100 goes at frame 240, the first multiple of 30 past 220.
        if (it->second->lastUsed + kForgetAfterFrames < _frame) {
            Forget(*it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

// What Measure works out and Draw needs, with no textures in it, so a scale that does not fit is
// thrown away cheaply. The lines index the atoms and the atoms index the styles, so the three
// lists belong together.
struct TextCache::Measured {
    std::vector<Style> styles;
    std::vector<Atom> atoms;
    std::vector<Line> lines;
    std::vector<float> ascents, heights;   // per line, in pixels
    float width = 0, height = 0;           // of the block
};

TextLayout TextCache::Build(const Engine::Label& label, float pixelsPerUnit, float boxWidth, float boxHeight,
                            float textScale, std::vector<SDL_Texture*>& textures) {
    // Large text tries its full scale first, then steps back towards the label's own sizes until it
    // fits: five steps (of a twentieth of the size at 1.25), so a label costs at most six measures.
    constexpr int kSteps = 5;
    // A scale below 1 counts as 1, which leaves a single measure: text is only ever enlarged here.
    const float from = std::max(1.0f, textScale);
    float scale = from;
    Measured text;
    for (int step = 0; step <= kSteps; ++step) {
        // The last step lands on the label's own sizes exactly.
        scale = step == kSteps ? 1.0f : from - (from - 1) * static_cast<float>(step) / kSteps;
        // Only the text is scaled, not the box. At 1.25 the tries are 1.25, 1.2, 1.15, 1.1, 1.05
        // and 1, and wrapping is worked out anew for each.
        text = Measure(label, pixelsPerUnit * scale, boxWidth);
        // The outline is drawn round the text, so it must fit too.
        const float rim = 2.0f * static_cast<float>(OutlinePixels(label, pixelsPerUnit * scale));
        // Half a pixel of slack absorbs rounding. At scale 1 the text is taken even if it
        // overflows, since there is nothing smaller to try.
        if (scale <= 1 || (text.width + rim <= boxWidth + 0.5f && text.height + rim <= boxHeight + 0.5f)) break;
    }
    // Must get the scale that was measured, so that fonts and outline match the widths in `text`.
    TextLayout layout = Draw(text, label, pixelsPerUnit * scale, boxWidth, boxHeight, textures);
    layout.scale = scale;
    return layout;
}

TextCache::Measured TextCache::Measure(const Engine::Label& label, float pixelsPerUnit, float boxWidth) {
    Measured text;
    std::vector<Style>& styles = text.styles;
    std::vector<Atom>& atoms = text.atoms;
    // Never 0, so very small text still asks for a font of one pixel.
    auto pixelsOf = [&](float units) { return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit))); };
    const Style base{pixelsOf(label.fontSize), label.bold, std::nullopt};

    for (const Engine::TextRun& run : Engine::RichText::Parse(label.text)) {
        Style style{run.size ? pixelsOf(*run.size) : base.pixels, label.bold || run.bold, run.color};
        auto same = std::find_if(styles.begin(), styles.end(), [&](const Style& s) {
            return s.pixels == style.pixels && s.bold == style.bold && s.color == style.color;
        });
        const std::size_t index = static_cast<std::size_t>(same - styles.begin());
        if (same == styles.end()) styles.push_back(style);
        if (run.spriteIndex || !run.sprite.empty()) {
            const std::string* name = label.SpriteOf(run);
            // The style was added before this, which does no harm: styles without atoms are never
            // drawn.
            if (!name) continue;   // an index past the label's sprite set draws nothing
            Atom atom;
            atom.sprite = SpriteCache::PathOfTag(*name);
            atom.style = index;
            atoms.push_back(std::move(atom));
        } else {
            SplitIntoAtoms(run.text, index, atoms);
        }
    }
    // Empty text has no runs, yet the blank line below still needs a style to take its height
    // from.
    if (styles.empty()) styles.push_back(base);

    auto fontOf = [&](const Style& s) { return _fonts.Get(s.pixels, s.bold, 0); };
    for (Atom& atom : atoms) {
        const Style& style = styles[atom.style];
        // Latin words and spaces start below 0x80 and skip the check for blank characters.
        if (atom.sprite.empty() && atom.text.size() > 1 && static_cast<unsigned char>(atom.text[0]) >= 0x80) {
            std::uint32_t codePoint = 0;
            TTF_Font* standIn = nullptr;
            // Only where the stand-in has the character: else its empty box would show instead of nothing.
            if (DecodeOne(atom.text, codePoint) && _fonts.DrawsBlank(codePoint) &&
                (standIn = _fonts.GetFallback(style.pixels, style.bold, 0)) && TTF_GlyphIsProvided32(standIn, codePoint))
                atom.fallback = true;
        }
        if (atom.fallback) {
            int w = 0, h = 0;
            // Measured with the same font that Draw will use for it, or the following text would
            // be misplaced.
            if (TTF_SizeUTF8(_fonts.GetFallback(style.pixels, style.bold, 0), atom.text.c_str(), &w, &h) == 0)
                atom.width = static_cast<float>(w);
            continue;
        }
        if (!atom.sprite.empty()) {
            const Sprite* sprite = _sprites.Get(atom.sprite);
            const float pixels = static_cast<float>(style.pixels);
            // A sprite is as high as the font size and keeps its shape: 64 x 32 at 20 pixels is 40
            // wide. One that cannot be loaded keeps a square of room.
            atom.width = sprite && sprite->height > 0
                             ? pixels * static_cast<float>(sprite->width) / static_cast<float>(sprite->height)
                             : pixels;
        } else if (!atom.newline) {
            int w = 0, h = 0;
            if (TTF_Font* font = fontOf(style); font && TTF_SizeUTF8(font, atom.text.c_str(), &w, &h) == 0) atom.width = static_cast<float>(w);
        }
    }

    // Lines: break before an atom that would pass the box width, unless it must not begin a line.
    std::vector<Line>& lines = text.lines;
    // There is at least one line from here on, so lines.back() is valid even for empty text.
    lines.assign(1, Line{});
    float full = 0;   // of the last line so far, trailing spaces included
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const Atom& atom = atoms[i];
        if (atom.newline) {
            lines.emplace_back();
            full = 0;
            continue;
        }
        Line* line = &lines.back();
        // With a box of 100, a word of 60, a space of 5 and a word of 40, 105 > 100.5 moves the
        // second word down. A line must hold something before it may break, so a word wider than
        // the box stands alone and overflows instead of leaving an empty line above it. Spaces
        // never cause a break; they hang over the edge and are trimmed later.
        if (label.wrap && !line->atoms.empty() && full + atom.width > boxWidth + 0.5f && !atom.space &&
            !ClosesText(atom.text)) {
            lines.emplace_back();
            // Taken again because emplace_back may have moved the lines.
            line = &lines.back();
            full = 0;
        }
        // This covers lines begun by a newline as well; only the first line keeps its leading
        // spaces.
        if (atom.space && line->atoms.empty() && lines.size() > 1) continue;   // no space opens a wrapped line
        line->atoms.push_back(i);
        full += atom.width;
    }
    // A text that ends with a newline (as text files do) has no empty last line to make room for.
    while (lines.size() > 1 && lines.back().atoms.empty()) lines.pop_back();
    for (Line& line : lines) {
        // Trimming has to wait until the lines are final, as a space counts towards `full` while
        // more text may follow. The width is then summed without it, so centred and right-aligned
        // lines are not pushed aside by spaces nobody sees.
        std::size_t end = line.atoms.size();
        while (end > 0 && atoms[line.atoms[end - 1]].space) --end;
        line.atoms.resize(end);
        for (std::size_t a : line.atoms) line.width += atoms[a].width;
    }

    struct Metrics {
        float ascent, height;
    };
    auto metricsOf = [&](const Atom& atom) -> Metrics {
        const Style& style = styles[atom.style];
        TTF_Font* font = fontOf(style);
        const float pixels = static_cast<float>(style.pixels);
        // Draw places a sprite's top 0.88 of its size above the baseline, so both must use the
        // same factor. At 20 pixels this gives an ascent of 17.6 and a line height of 25.
        if (!atom.sprite.empty() || !font) return {pixels * 0.88f, pixels * 1.25f};
        return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(TTF_FontLineSkip(font))};
    };
    float total = 0;
    for (const Line& line : lines) {
        // An empty atom has style 0, so a blank line is as high as text in the first style. Any
        // other line starts from 0 and takes the largest values among its atoms, so a small line
        // is not stretched to that height.
        Metrics m = metricsOf(Atom{});
        if (!line.atoms.empty()) m = {0, 0};
        for (std::size_t a : line.atoms) {
            const Metrics am = metricsOf(atoms[a]);
            m.ascent = std::max(m.ascent, am.ascent);
            m.height = std::max(m.height, am.height);
        }
        text.ascents.push_back(m.ascent);
        text.heights.push_back(m.height);
        total += m.height;
        text.width = std::max(text.width, line.width);
    }
    text.height = total;
    return text;
}

// Goes line by line and, within each, from left to right, adding to `textures` what it creates;
// the entry that owns the list frees them. Positions are in pixels from the box's top left corner.
TextLayout TextCache::Draw(const Measured& text, const Engine::Label& label, float pixelsPerUnit, float boxWidth,
                           float boxHeight, std::vector<SDL_Texture*>& textures) {
    TextLayout layout;
    const std::vector<Style>& styles = text.styles;
    const std::vector<Atom>& atoms = text.atoms;
    const std::vector<Line>& lines = text.lines;
    const std::vector<float>& ascents = text.ascents;
    const std::vector<float>& heights = text.heights;
    const float total = text.height;
    auto fontOf = [&](const Style& s) { return _fonts.Get(s.pixels, s.bold, 0); };

    const int outline = OutlinePixels(label, pixelsPerUnit);
    // Text set against an edge keeps its outline inside the box as well.
    const auto rim = static_cast<float>(outline);
    // Centred text needs no rim, as it leaves the same space on both sides. If it is too high it
    // sticks out evenly: 120 in a box of 100 starts at -10.
    float y = label.vAlign == Engine::VAlign::Top      ? rim
              : label.vAlign == Engine::VAlign::Bottom ? boxHeight - total - rim
                                                       : (boxHeight - total) / 2;
    layout.height = total;
    layout.width = text.width;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Set for each line by its own width: right-aligned, a line of 150 in a box of 200 with a
        // rim of 2 starts at 48.
        float x = label.hAlign == Engine::HAlign::Left    ? rim
                  : label.hAlign == Engine::HAlign::Right ? boxWidth - line.width - rim
                                                          : (boxWidth - line.width) / 2;
        // All pieces of the line hang from this one baseline, each by its own ascent, so mixed
        // sizes stand level.
        const float baseline = y + ascents[l];
        std::size_t i = 0;
        while (i < line.atoms.size()) {
            const Atom& first = atoms[line.atoms[i]];
            const Style& style = styles[first.style];
            if (!first.sprite.empty()) {
                const float h = static_cast<float>(style.pixels);
                // Carries the sprite's path and no texture, so no texture of the sprite cache ends
                // up in this entry's list.
                layout.pieces.push_back({x, baseline - h * 0.88f, first.width, h, nullptr, first.sprite, style.color, false});
                x += first.width;
                ++i;
                continue;
            }
            // One texture for a run of text atoms of the same style and font.
            std::string run;
            float width = 0;
            std::size_t j = i;
            while (j < line.atoms.size() && atoms[line.atoms[j]].sprite.empty() && atoms[line.atoms[j]].style == first.style &&
                   atoms[line.atoms[j]].fallback == first.fallback) {
                run += atoms[line.atoms[j]].text;
                width += atoms[line.atoms[j]].width;
                ++j;
            }
            auto fontAt = [&](int outlineWidth) {
                return first.fallback ? _fonts.GetFallback(style.pixels, style.bold, outlineWidth)
                                      : _fonts.Get(style.pixels, style.bold, outlineWidth);
            };
            TTF_Font* font = first.fallback ? fontAt(0) : fontOf(style);
            const float top = baseline - static_cast<float>(font ? TTF_FontAscent(font) : 0);
            auto render = [&](TTF_Font* f, bool isOutline, float offset) {
                if (!f) return;
                // Rendered white, so that any colour can be multiplied in later without rendering
                // the text again.
                SDL_Surface* surface = TTF_RenderUTF8_Blended(f, run.c_str(), SDL_Color{255, 255, 255, 255});
                if (!surface) {
                    Engine::EngineLog::Warning(std::string("text cannot be drawn: ") + TTF_GetError());
                    // Only this piece is lost: x still moves on by the measured width, so the rest
                    // of the line keeps its place.
                    return;
                }
                SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
                const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
                SDL_FreeSurface(surface);
                if (!texture) return;
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                textures.push_back(texture);
                layout.pieces.push_back({x - offset, top - offset, w, h, texture, {}, style.color, isOutline});
            };
            // The outlined glyphs are larger by the outline on every side, so their texture starts
            // that much further left and up: with an outline of 2, at x - 2 and top - 2.
            if (outline > 0) render(fontAt(outline), true, static_cast<float>(outline));
            render(font, false, 0);
            // Moves on by the measured widths, not the texture's, so the line ends where its
            // alignment assumed.
            x += width;
            i = j;
        }
        y += heights[l];
    }
    // Outlines go under every fill, so a neighbour's outline never covers a character.
    std::stable_partition(layout.pieces.begin(), layout.pieces.end(), [](const TextPiece& p) { return p.outline; });
    return layout;
}

} // namespace Quillfen::Frontend
