/*
 * Draws the scene into a memory surface, from which pixels are read or a PNG is saved. Render must
 * come first, since Pixel and SavePng only read what the surface holds. Screenshot keeps one such
 * frame between calls, builds it on the first save and renders anew for each picture.
 */
#include "frontend/OffscreenFrame.h"

#include "engine/ResetRegistry.h"
#include "frontend/UiTraversal.h"

#include <SDL_image.h>

#include <stdexcept>

namespace Quillfen::Frontend {

OffscreenFrame::OffscreenFrame(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        SDL_FreeSurface(_surface);
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    // A constructor that throws gets no destructor call, so the renderer and surface are released
    // here by hand.
    try {
        _ui = std::make_unique<UiRenderer>(_renderer);
        _ui->DrawOn(_surface);
    } catch (...) {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
        throw;
    }
}

OffscreenFrame::~OffscreenFrame() {
    _ui.reset();   // its textures belong to the renderer
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

void OffscreenFrame::Render() {
    _ui->Draw(_surface->w, _surface->h);
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the
    // finished picture.
    SDL_RenderPresent(_renderer);
}

std::string OffscreenFrame::SavePng(const std::string& path) const {
    if (IMG_SavePNG(_surface, path.c_str()) != 0) return "screenshot " + path + " cannot be written: " + IMG_GetError();
    return {};
}

SDL_Color OffscreenFrame::Pixel(int x, int y) const {
    // Points outside the surface read as transparent black.
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return {0, 0, 0, 0};
    // Rows lie pitch bytes apart and pixels are four bytes wide: with a pitch of 400, pixel (2, 3)
    // starts at byte 1208.
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(value, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

namespace {

std::unique_ptr<OffscreenFrame>& Kept() {
    static std::unique_ptr<OffscreenFrame> frame;
    return frame;
}

} // namespace

std::string Screenshot::Save(const std::string& path) {
    // Registers the reset once, on the first call.
    static const Engine::ResetRegistry::Entry reset(&Screenshot::ResetForTest);
    try {
        // The design size is read only when no frame is kept; later saves reuse that size until
        // ResetForTest drops the frame.
        if (!Kept()) {
            const Engine::Vec2 size = UiTraversal::DesignSize();
            if (size.x < 1 || size.y < 1) return "screenshot " + path + ": no canvas on screen to take the size from";
            Kept() = std::make_unique<OffscreenFrame>(static_cast<int>(size.x), static_cast<int>(size.y));
        }
        Kept()->Render();
        return Kept()->SavePng(path);
    } catch (const std::exception& e) {
        return "screenshot " + path + ": " + e.what();
    }
}

void Screenshot::ResetForTest() { Kept().reset(); }

} // namespace Quillfen::Frontend
