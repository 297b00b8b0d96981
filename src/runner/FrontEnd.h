// What a linked front-end (the SDL window) offers the runner. main.cpp fills it from src/frontend
// when that library is built; a headless-only build leaves every hook empty.
#pragma once

#include "runner/CommandLine.h"

#include <functional>
#include <string>

namespace Quillfen::Runner {

struct FrontEnd {
    // Writes the current frame as PNG to path; returns an empty text on success, else the reason.
    std::function<std::string(const std::string& path)> screenshot;
    // Runs the game in a window until it closes; returns the process exit status.
    std::function<int(const Options& options)> runWindow;
};

} // namespace Quillfen::Runner
