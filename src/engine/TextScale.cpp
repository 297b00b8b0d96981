#include "engine/TextScale.h"

#include "engine/Canvas.h"
#include "engine/ResetRegistry.h"

#include <algorithm>

namespace Quillfen::Engine {

namespace {
TextSize& Current() {
    static TextSize size = TextSize::Normal;
    return size;
}

const ResetRegistry::Entry s_reset(&TextScale::ResetForTest);
} // namespace

TextSize TextScale::Size() { return Current(); }

void TextScale::SetSize(TextSize size) { Current() = size; }

// A factor below 1 would make large text smaller than normal: large then stays at the template size.
float TextScale::Factor(const Canvas& canvas) {
    return Current() == TextSize::Large ? std::max(1.0f, canvas.largeTextScale) : 1.0f;
}

void TextScale::ResetForTest() { Current() = TextSize::Normal; }

} // namespace Quillfen::Engine
