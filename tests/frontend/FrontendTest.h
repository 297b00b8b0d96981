// Fixture of the front-end tests: the engine fixture plus templates from fixtures/ and an
// offscreen frame to draw them on.
#pragma once

#include "engine/Canvas.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "frontend/OffscreenFrame.h"
#include "support/QuillfenTest.h"
#include "support/CanvasSize.h"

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
        Engine::SceneObject* root = result.prefab.Instantiate(nullptr);
        // A fixture's canvas gives no size of its own: it is the game's.
        if (auto* canvas = root ? root->GetComponent<Engine::Canvas>() : nullptr; canvas && canvas->referenceSize == Engine::Vec2{})
            canvas->referenceSize = DesignCanvas().Size();
        return root;
    }
    // A tree given inline, as the "children" of a root with the game's canvas.
    Engine::SceneObject* LoadInline(const std::string& children) {
        const std::string size = std::to_string(DesignCanvas().width) + "," + std::to_string(DesignCanvas().height);
        auto result = Engine::Template::FromText(
            R"({"name":"UIRoot","components":[{"type":"Canvas","size":[)" + size + R"(]}],"children":[)" + children + "]}",
            "inline");
        EXPECT_TRUE(result.error.empty()) << result.error;
        return result.prefab.Instantiate(nullptr);
    }
    Frontend::OffscreenFrame& Frame(int width = DesignCanvas().width, int height = DesignCanvas().height) {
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
