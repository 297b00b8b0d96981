// The design canvas as the shipped UI root template gives it (resources/UIRoot.json): what the
// screens are laid out on, and so the size the tests draw, point and lay out at. Read from the
// template, so that no test writes the numbers again.
#pragma once

#include "engine/Math.h"

namespace Quillfen::Test {

struct CanvasSize {
    int width = 0;
    int height = 0;
    Engine::Vec2 Size() const;
};

// Read once; a template without a sized canvas fails the test that asks.
const CanvasSize& DesignCanvas();

} // namespace Quillfen::Test
