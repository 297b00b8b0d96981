// The desktop window: opens a resizable high-DPI window around the portrait canvas, then once a
// frame pumps SDL events (presses, keys with Esc as back, close as quit), steps the engine, goes to
// or leaves the full screen as Engine::WindowMode says (the canvas letterboxed in either) and
// draws what changed of the picture. Frames run at most 60 a second (30 for what moves by itself
// while the player leaves the game alone); while nothing moves the window waits for events until
// the engine's next thing due (a tenth of a second at most), so an idle window costs next to nothing.
#pragma once

#include "engine/Keyboard.h"
#include "engine/Math.h"
#include "frontend/PointerInput.h"
#include "frontend/UiRenderer.h"
#include "frontend/WindowSettings.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::Frontend {

class GameWindow {
public:
    explicit GameWindow(WindowSettings settings);   // throws std::runtime_error (or FontMissingError)
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool Frame();   // waits until the next frame is due (unless paced by the caller), runs it; false once the game should end
    int Run();      // frames until the window closes, the game quits or the frame count is reached

    // Where a canvas point (design units, y up) lies in window coordinates, for tests that click.
    Engine::Vec2 WindowPointOf(Engine::Vec2 canvasPoint) const;
    std::uint64_t FramesRun() const { return _frames; }
    std::uint64_t FramesPresented() const { return _presented; }
    SDL_Window* Handle() const { return _window; }
    bool Fullscreen() const;   // what the window shows now, whatever was asked

private:
    struct Pointer {
        enum class Phase { Down, Move, Up, Wheel } phase;
        Engine::Vec2 pixel;
        float notches = 0;   // wheel turns, positive away from the player
    };
    void WaitForTheNextFrame();
    bool Due() const;   // paced by the caller: the next frame is due, or an event waits
    void PumpEvents();
    void HandleInput();
    void Present();
    SDL_Surface* TargetSurface(int width, int height);
    void FollowWindowMode();
    Engine::Vec2 PixelOfWindowPoint(float x, float y) const;

    WindowSettings _settings;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<UiRenderer> _ui;
    PointerInput _input;
    std::vector<Pointer> _pointers;
    std::vector<Engine::Key> _keys;   // pressed since the last input phase, in order
    std::vector<std::string> _texts;  // typed since the last input phase (SDL text input), in order
    std::optional<SDL_FingerID> _finger;
    bool _forceRedraw = true;
    bool _closed = false;
    bool _fullscreen = false;   // what was last asked of SDL
    SDL_Rect _windowed{0, 0, 0, 0};   // the window's place before it filled the screen
    std::uint64_t _frames = 0, _presented = 0;
    std::uint64_t _lastTick = 0;    // when the last frame began
    std::uint64_t _nextFrame = 0;   // when the next one is due without input
    std::uint64_t _lastInput = 0;   // when the last frame with input began; 0: none yet
    bool _presentsRects = false;    // a software renderer on the window's surface: shows the rectangles drawn
    Uint32 _wakeEvent = 0;
};

} // namespace Quillfen::Frontend
