// Fixture of the front-end tests: the engine fixture plus templates from fixtures/ and an
// offscreen frame to draw them on.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "frontend/OffscreenFrame.h"
#include "support/QuillfenTest.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Quillfen::Test {

class FrontendTest : public QuillfenTest {
protected:
    Engine::SceneObject* Load(const std::string& fixture) {
        std::ifstream in(std::string(QUILLFEN_FRONTEND_FIXTURES) + "/" + fixture);
        std::stringstream text;
        text << in.rdbuf();
        auto result = Engine::Template::FromText(text.str(), fixture);
        EXPECT_TRUE(result.error.empty()) << result.error;
        return result.prefab.Instantiate(nullptr);
    }
    // A tree given inline, as the "children" of a full-canvas root.
    Engine::SceneObject* LoadInline(const std::string& children) {
        auto result = Engine::Template::FromText(
            R"({"name":"UIRoot","components":[{"type":"Canvas","size":[750,1334]}],"children":[)" + children + "]}", "inline");
        EXPECT_TRUE(result.error.empty()) << result.error;
        return result.prefab.Instantiate(nullptr);
    }
    Frontend::OffscreenFrame& Frame(int width = 750, int height = 1334) {
        if (!_frame || _frame->Width() != width || _frame->Height() != height)
            _frame = std::make_unique<Frontend::OffscreenFrame>(width, height);
        _frame->Render();
        return *_frame;
    }
    static bool Near(SDL_Color c, int r, int g, int b, int tolerance = 6) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }

private:
    std::unique_ptr<Frontend::OffscreenFrame> _frame;
};

} // namespace Quillfen::Test
