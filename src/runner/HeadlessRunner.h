// Runs the game without a window: frames stepped as fast as they go, the wall clock either the
// system's or, with --now, a fake one that moves only with frames.
#pragma once

#include "runner/CommandLine.h"

namespace Quillfen::Runner {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Options options) : _options(std::move(options)) {}
    int Run();   // the process exit status

private:
    Options _options;
};

} // namespace Quillfen::Runner
