// How a game window opens and runs: its title, a frame count for smoke runs, the renderer, and
// who paces and steps it (the desktop's own loop, or a browser page). No SDL here: the runners'
// callers name these without seeing the window's insides.
#pragma once

#include <optional>
#include <string>

namespace Quillfen::Frontend {

struct WindowSettings {
    std::string title = "成语填字 · Quillfen";
    std::optional<long> frames;   // stop after this many frames (smoke runs); none: until closed
    bool software = false;        // the software renderer even where a GPU one exists
    // The browser hands out the frames, one a display refresh: a frame never waits, and one that
    // comes before the next is due and finds no event does nothing.
    bool pacedByCaller = false;
    // Something else steps the engine (a page's automation commands): the window only shows what
    // the last step left, and its own input is dropped.
    bool showOnly = false;
};

} // namespace Quillfen::Frontend
