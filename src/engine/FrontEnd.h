// What a linked front-end (the SDL window) offers the runners. main.cpp fills it from src/frontend
// when that library is built; a headless-only build leaves every hook empty.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Quillfen::Engine {

struct FrontEnd {
    // Writes the current frame as PNG to path; returns an empty text on success, else the reason.
    std::function<std::string(const std::string& path)> screenshot;
    // Writes the labels of the current frame and the slips of their layout (frontend/LabelReport.h);
    // returns an empty text on success, else the reason.
    std::function<std::string(std::ostream& out)> labels;
    // Runs the prepared game in a window until it closes, the game quits or `frames` frames ran;
    // returns the process exit status. The frames move the engine's frame clock (Engine::Step).
    std::function<int(std::optional<long> frames)> runWindow;
    // Opens the window for a script played visibly: each call of the returned function runs one
    // frame at the window's pace (its input first, then the engine's step, then the drawing);
    // false once the window was closed. The window closes when the last copy of it goes.
    std::function<std::function<bool()>()> openWindow;
    // Shows a short message box before any window of the game is open; returns once the player
    // closed it, or at once where no display can show it (the reason is logged).
    std::function<void(const std::string& title, const std::string& text)> showNotice;
};

} // namespace Quillfen::Engine
