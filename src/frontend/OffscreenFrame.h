// The scene drawn without a display: SDL's software renderer on a memory surface. Serves the
// headless `screenshot` command and the pixel tests; needs no SDL_Init and no window.
#pragma once

#include "frontend/UiRenderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace Quillfen::Frontend {

class OffscreenFrame {
public:
    OffscreenFrame(int width, int height);   // throws FontMissingError without a CJK font
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    void Render();                                 // the scene as it is now
    [[nodiscard]] std::string SavePng(const std::string& path) const;   // empty when written, else the reason
    SDL_Color Pixel(int x, int y) const;           // of the last Render, y down from the top
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    UiRenderer& Renderer() { return *_ui; }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<UiRenderer> _ui;
};

// The `screenshot FILE` command: the current frame at the design size, written as PNG.
class Screenshot {
public:
    Screenshot() = delete;
    [[nodiscard]] static std::string Save(const std::string& path);   // empty when written, else the reason; never throws
    static void ResetForTest();                  // drops the kept frame and its textures
};

} // namespace Quillfen::Frontend
