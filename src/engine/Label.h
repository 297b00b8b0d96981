// A line or block of text in its object's rectangle; the text keeps its rich-text markup and the
// front-end draws the parsed runs with a CJK font.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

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

    void SetText(std::string value) { text = std::move(value); }
    const std::string& Text() const { return text; }
};

} // namespace Quillfen::Engine
