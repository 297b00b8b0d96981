#include "frontend/GameWindow.h"

#include "engine/Keyboard.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/MainThread.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Clipboard.h"
#include "engine/WindowMode.h"
#include "frontend/KeyMap.h"
#include "frontend/UiTraversal.h"
#include "frontend/Viewport.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace Quillfen::Frontend {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Left alone, what moves by itself for good (an idle clip's sway, the sky red packet's drift) is
// shown at half the frame rate; a tween, a clip played once and a player at it get the full rate.
constexpr double kAmbientFrameSeconds = 1.0 / 30;
constexpr double kPlayerAtItSeconds = 2;   // since the last input
// With nothing known to be due a window still steps this often: components that count time in
// their Update (a countdown's text, the wait for a silent host) and the timers go on, that late
// at most.
constexpr double kIdleStepSeconds = 0.1;
constexpr float kLongestStep = 0.25f;   // after a stall the game slows down rather than leaping ahead
// The canvas at full size if it fits the desktop, else scaled down to fit with a margin. The design
// size is the UI root's canvas, which the game builds before the window opens.
SDL_Point InitialSize() {
    const Engine::Vec2 design = UiTraversal::DesignSize();
    SDL_Rect usable{0, 0, 0, 0};
    const bool knowsDesktop = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (design.x <= 0 || design.y <= 0) {
        // No canvas yet: half the desktop, or a small window where the desktop tells nothing.
        return knowsDesktop ? SDL_Point{usable.w / 2, usable.h / 2} : SDL_Point{480, 640};
    }
    const float scale = knowsDesktop ? std::min({1.0f, static_cast<float>(usable.w) * 0.95f / design.x,
                                                 static_cast<float>(usable.h) * 0.95f / design.y})
                                     : 1.0f;
    return {static_cast<int>(design.x * scale), static_cast<int>(design.y * scale)};
}

// Mesa's CPU rasterisers draw through LLVM: no faster than SDL's own software renderer here,
// and they cost some 80 MB of memory more.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A prefix test, so both "opengl" and "opengles2" go on to the driver check; other back ends
    // count as not drawing on the CPU.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Asked for through SDL, so the program need not link to GL itself. The answer depends on a
    // current GL context, which is why the renderer has to exist first.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return true;
    return false;
}

// Without a GPU render node the GL driver can only be one of those CPU rasterisers.
bool HasGpu() {
    std::error_code error;
    // With the error code, a missing /dev/dri gives an empty listing instead of an exception, and
    // the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

void SetIcon(SDL_Window* window) {
    const Engine::ResourceResult file = Engine::Resources::Resolve("Sprites/icon.png");
    if (!file) return;
    if (SDL_Surface* icon = IMG_Load(file.file.c_str())) {
        // SDL keeps its own copy of the picture, so the surface can be freed at once.
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

} // namespace

GameWindow::GameWindow(WindowSettings settings) : _settings(std::move(settings)) {
    const bool gpu = HasGpu();
    if (_settings.software || !gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no display for the window (") + SDL_GetError() +
                                 "); run with --headless, or under xvfb-run");
    const SDL_Point size = InitialSize();
    _window = SDL_CreateWindow(_settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("the window cannot open: " + error);
    }
    SDL_SetWindowMinimumSize(_window, 150, 267);
    SetIcon(_window);
    SDL_StartTextInput();   // typed text (an input method's too) for the collection's search
    if (!_settings.software && (gpu || SDL_GetHint(SDL_HINT_RENDER_DRIVER))) {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (_renderer && DrawsOnTheCpu(_renderer)) {
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
        }
    }
    if (!_renderer) {
        // The window's own surface, not a GL texture behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no renderer for the window: " + error);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) == 0)
        Engine::EngineLog::Info(std::string("window: ") + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                ", renderer " + info.name);
    try {
        _ui = std::make_unique<UiRenderer>(_renderer);
    } catch (...) {
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    _presentsRects = info.flags & SDL_RENDERER_SOFTWARE;
    if (!_settings.showOnly) Engine::Engine::Instance().SetInputPhase([this] { HandleInput(); });
    // A worker's result (a download) wakes a window that waits for events.
    _wakeEvent = SDL_RegisterEvents(1);
    if (_wakeEvent != static_cast<Uint32>(-1))
        Engine::MainThread::SetWakeUp([type = _wakeEvent] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    // A score the player copies goes on the desktop's clipboard.
    Engine::Clipboard::SetSink([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Engine::EngineLog::Warning(std::string("the clipboard took no text: ") + SDL_GetError());
    });
    _lastTick = SDL_GetPerformanceCounter();
    _nextFrame = _lastTick;
}

GameWindow::~GameWindow() {
    Engine::Clipboard::SetSink(nullptr);
    Engine::MainThread::SetWakeUp(nullptr);
    if (!_settings.showOnly) Engine::Engine::Instance().SetInputPhase(nullptr);
    _input.Cancel();
    _ui.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last subsystem gone: let SDL free what it keeps for the process (its D-Bus link and hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

Engine::Vec2 GameWindow::PixelOfWindowPoint(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    return {x * static_cast<float>(pw) / static_cast<float>(std::max(ww, 1)),
            y * static_cast<float>(ph) / static_cast<float>(std::max(wh, 1))};
}

Engine::Vec2 GameWindow::WindowPointOf(Engine::Vec2 canvasPoint) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    const Engine::Vec2 pixel = Viewport(UiTraversal::DesignSize(), pw, ph).PixelFromCanvas().Apply(canvasPoint);
    return {pixel.x * static_cast<float>(ww) / static_cast<float>(std::max(pw, 1)),
            pixel.y * static_cast<float>(wh) / static_cast<float>(std::max(ph, 1))};
}

void GameWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            _closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) _closed = true;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
                Engine::Platform::SetInBackground(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                Engine::Platform::SetInBackground(false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_LEAVE)
                _pointers.push_back({Pointer::Phase::Up, {-1, -1}});
            _forceRedraw = true;   // exposed, resized, restored: the old picture may be gone
            break;
        case SDL_KEYDOWN:
            if (const auto key = KeyMap::KeyOf(event.key.keysym.sym, event.key.keysym.mod);
                key && (!event.key.repeat || KeyMap::Repeats(*key)))
                _keys.push_back(*key);
            break;
        case SDL_TEXTINPUT:
            // What a key or an input method typed, as UTF-8: the collection's search takes it.
            _texts.emplace_back(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as SDL_FINGER* events; their mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _pointers.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Pointer::Phase::Down : Pointer::Phase::Up,
                                 PixelOfWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) break;
            _pointers.push_back({Pointer::Phase::Move, PixelOfWindowPoint(static_cast<float>(event.motion.x),
                                                                          static_cast<float>(event.motion.y))});
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const int turns = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            _pointers.push_back({Pointer::Phase::Wheel, PixelOfWindowPoint(static_cast<float>(x), static_cast<float>(y)),
                                 static_cast<float>(turns)});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger at a time drives presses; others are ignored until it lifts.
            if (event.type == SDL_FINGERDOWN && !_finger) _finger = event.tfinger.fingerId;
            if (!_finger || *_finger != event.tfinger.fingerId) break;
            int pw = 1, ph = 1;
            SDL_GetRendererOutputSize(_renderer, &pw, &ph);
            const Engine::Vec2 pixel{event.tfinger.x * static_cast<float>(pw),
                                     event.tfinger.y * static_cast<float>(ph)};
            const auto phase = event.type == SDL_FINGERDOWN ? Pointer::Phase::Down
                             : event.type == SDL_FINGERUP   ? Pointer::Phase::Up
                                                            : Pointer::Phase::Move;
            if (phase == Pointer::Phase::Up) _finger.reset();
            _pointers.push_back({phase, pixel});
            break;
        }
        default:
            break;
        }
    }
}

void GameWindow::HandleInput() {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    _input.SetOutputSize(pw, ph);
    for (const Pointer& p : _pointers) {
        switch (p.phase) {
        case Pointer::Phase::Down: _input.Down(p.pixel); break;
        case Pointer::Phase::Move: _input.Move(p.pixel); break;
        case Pointer::Phase::Up: _input.Up(p.pixel); break;
        case Pointer::Phase::Wheel: _input.Wheel(p.pixel, p.notches); break;
        }
    }
    _pointers.clear();
    for (Engine::Key key : _keys) Engine::Keyboard::Press(key);   // Escape is the back key
    _keys.clear();
    for (const std::string& text : _texts) Engine::Keyboard::Type(text);
    _texts.clear();
}

// Frames come no closer than 1/60 s; a window with nothing to show sleeps until the next thing
// due, and an event (input, a worker's result, the window uncovered) starts a frame at once.
void GameWindow::WaitForTheNextFrame() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto secondsUntil = [&](std::uint64_t tick) {
        const auto now = SDL_GetPerformanceCounter();
        return tick > now ? static_cast<double>(tick - now) / frequency : 0.0;
    };
    const double paced = secondsUntil(_lastTick + static_cast<std::uint64_t>(kFrameSeconds * frequency));
    if (paced > 0) SDL_Delay(static_cast<Uint32>(paced * 1000));
    const double idle = secondsUntil(_nextFrame);
    if (idle > 0.0005) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle * 1000)));
}

// A display refresh comes a little early or late: a frame due within a quarter of a frame is due.
bool GameWindow::Due() const {
    const auto slack = static_cast<std::uint64_t>(kFrameSeconds / 4 * static_cast<double>(SDL_GetPerformanceFrequency()));
    return SDL_GetPerformanceCounter() + slack >= _nextFrame || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The window's own surface, which the software renderer draws on; null for other renderers or
// while it is not the output's size (a resize not yet taken up).
SDL_Surface* GameWindow::TargetSurface(int width, int height) {
    if (!_presentsRects) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    return surface && surface->w == width && surface->h == height ? surface : nullptr;
}

void GameWindow::Present() {
    if (_presentsRects) {
        // The software renderer draws on the window's own surface: only what was drawn goes out.
        const std::vector<SDL_Rect>& drawn = _ui->Drawn();
        SDL_RenderFlush(_renderer);
        if (!drawn.empty()) SDL_UpdateWindowSurfaceRects(_window, drawn.data(), static_cast<int>(drawn.size()));
    } else {
        SDL_RenderPresent(_renderer);
    }
}

bool GameWindow::Fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// The desktop's own size rather than a change of video mode: the canvas is letterboxed into it
// as into any window, and leaving it gives the window back its size.
void GameWindow::FollowWindowMode() {
    const bool wanted = Engine::WindowMode::Fullscreen();
    if (wanted == _fullscreen) return;
    _fullscreen = wanted;   // asked once: a refusal is not asked again every frame
    if (wanted) {
        SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
        SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
    }
    if (SDL_SetWindowFullscreen(_window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Engine::EngineLog::Warning(std::string(wanted ? "the full screen" : "the window") + " cannot be shown: " +
                                   SDL_GetError());
    // Without a window manager nothing gives the window its old place back.
    if (!wanted && _windowed.w > 0) {
        SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
        SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
    }
    _forceRedraw = true;
}

bool GameWindow::Frame() {
    Engine::Engine& engine = Engine::Engine::Instance();
    if (!_settings.pacedByCaller)
        WaitForTheNextFrame();
    else if (!_settings.showOnly && !Due())
        return !engine.QuitRequested();
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double seconds = static_cast<double>(start - _lastTick) / frequency;
    const float dt = std::clamp(static_cast<float>(seconds), 0.0f, kLongestStep);
    _lastTick = start;

    PumpEvents();
    if (_settings.showOnly) {
        _pointers.clear();
        _keys.clear();
        _texts.clear();
    }
    const bool input = !_pointers.empty() || !_keys.empty() || !_texts.empty();
    if (_closed) engine.RequestQuit();
    if (engine.QuitRequested()) return false;
    if (!_settings.showOnly) engine.Step(dt);
    ++_frames;
    FollowWindowMode();

    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(_renderer, &pw, &ph);
    if (_forceRedraw) _ui->Invalidate();
    _forceRedraw = false;
    const bool changed = _ui->Prepare(pw, ph);
    if (changed) {
        _ui->DrawOn(TargetSurface(pw, ph));
        _ui->Render();
        Present();
        ++_presented;
    }

    // The player at it, or a tween or a clip under way: the next frame at the frame rate. Else
    // something that moves for good at the ambient rate; else when the engine knows the next
    // thing due, and a little later at most.
    if (input) _lastInput = start;
    const bool playerAtIt = _lastInput != 0 && static_cast<double>(start - _lastInput) / frequency < kPlayerAtItSeconds;
    const double due = engine.NextDueIn();
    double wait = std::clamp(due, kFrameSeconds, kIdleStepSeconds);
    if (changed) wait = std::min(wait, playerAtIt ? kFrameSeconds : kAmbientFrameSeconds);
    if (input) wait = kFrameSeconds;
    _nextFrame = start + static_cast<std::uint64_t>(wait * frequency);
    if (_settings.frames && static_cast<long>(_frames) >= *_settings.frames) return false;
    return !engine.QuitRequested();
}

int GameWindow::Run() {
    // Frame does its own waiting, so the empty body does not spin. The result is 0 whether the
    // frame limit or a quit ended the loop.
    while (Frame()) {
    }
    return 0;
}

} // namespace Quillfen::Frontend
