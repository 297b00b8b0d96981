// The small rich-text markup of labels: <color=#RRGGBB[AA]>…</color> (or <#RRGGBB>…</color>),
// <size=N>…</size>, <b>…</b>, <sprite name=NAME> or <sprite=NAME>, and <sprite=N> for the N-th
// sprite of the label's sprite set. Unknown tags are kept as plain text, so bad markup stays readable.
#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Engine {

struct TextRun {
    std::string text;                 // UTF-8; empty for a sprite run
    std::optional<Color> color;       // none: the label's colour
    std::optional<float> size;        // none: the label's size
    bool bold = false;
    std::string sprite;               // the sprite name of a <sprite> tag
    std::optional<int> spriteIndex;   // <sprite=N>: an index into the label's sprite set instead
};

class RichText {
public:
    RichText() = delete;
    [[nodiscard]] static std::vector<TextRun> Parse(std::string_view source);
    static std::string PlainText(std::string_view source);   // the text without any tags
    [[nodiscard]] static std::optional<Color> ParseColor(std::string_view hex);   // "#RRGGBB" or "#RRGGBBAA"
};

} // namespace Quillfen::Engine
