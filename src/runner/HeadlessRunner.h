// Runs the game without a window: the game is wired and booted, then frames are stepped as fast
// as they go (--frames N), or an automation script drives it (--script). Without --headless a
// script plays in a window instead, frame by frame at normal speed (a demo). The wall clock is the
// system's or, with --now, a fake one that moves only with frames and `clock`.
// The engine log goes to stderr, dump answers to stdout. A stop signal ends the frames and the
// script after the frame in hand, as `quit` does, also while the script waits for its next line.
#pragma once

#include "engine/FrontEnd.h"
#include "runner/CommandLine.h"

namespace Quillfen::Runner {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Options options, Engine::FrontEnd frontEnd = {})
        : _options(std::move(options)), _frontEnd(std::move(frontEnd)) {}
    int Run();   // the process exit status

private:
    Options _options;
    Engine::FrontEnd _frontEnd;
};

} // namespace Quillfen::Runner
