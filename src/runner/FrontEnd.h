// What a linked front-end (the SDL window) offers the runner. main.cpp fills it from src/frontend
// when that library is built; a headless-only build leaves every hook empty.
#pragma once

#include "engine/FakeClock.h"
#include "runner/CommandLine.h"

#include <functional>
#include <memory>
#include <string>

namespace Quillfen::Runner {

struct FrontEnd {
    // Writes the current frame as PNG to path; returns an empty text on success, else the reason.
    std::function<std::string(const std::string& path)> screenshot;
    // Runs the prepared game in a window until it closes; returns the process exit status. With
    // --now, clock is the fake wall clock, which the window moves by each frame's time.
    std::function<int(const Options& options, std::shared_ptr<Engine::FakeClock> clock)> runWindow;
};

} // namespace Quillfen::Runner
