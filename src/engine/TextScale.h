// The player's text size, which the settings set and the front-end reads as it lays labels out:
// Normal draws labels at their template size; Large draws them larger by the factor their canvas
// declares ("largeText" of its template), shrunk back towards the template size wherever the larger
// text would leave the label's rectangle. Main thread only.
#pragma once

#include <cstdint>

namespace Quillfen::Engine {

class Canvas;

enum class TextSize : std::int32_t { Normal = 0, Large = 1 };

class TextScale {
public:
    TextScale() = delete;
    static TextSize Size();
    static void SetSize(TextSize size);
    static float Factor(const Canvas& canvas);   // 1 in normal text; the canvas's large factor in large
    static void ResetForTest();                  // normal text
};

} // namespace Quillfen::Engine
