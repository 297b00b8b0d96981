// A line or block of text in its object's rectangle; the text keeps its rich-text markup and the
// front-end draws the parsed runs with a CJK font.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RichText.h"

#include <string>
#include <vector>

namespace Quillfen::Engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Label : public Component {
public:
    std::string text;        // source text with markup
    float fontSize = 32;     // canvas units
    Color color{0.2f, 0.2f, 0.2f, 1};
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false;
    bool wrap = true;        // wrap at the rectangle's width
    float outline = 0;       // outline width in canvas units; 0 for none
    Color outlineColor{0, 0, 0, 1};
    std::vector<std::string> spriteSet;   // the sprites <sprite=N> names by index

    // The sprite a run draws: its name, or the entry of the sprite set it indexes; null for a
    // text run and for an index past the set (nothing is drawn then).
    const std::string* SpriteOf(const TextRun& run) const {
        if (!run.sprite.empty()) return &run.sprite;
        if (run.spriteIndex && static_cast<std::size_t>(*run.spriteIndex) < spriteSet.size()) return &spriteSet[*run.spriteIndex];
        return nullptr;
    }

    void SetText(std::string value) { text = std::move(value); }
    const std::string& Text() const { return text; }
};

} // namespace Quillfen::Engine
