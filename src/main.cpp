// quillfen: parse the options, pick the back-ends, run the frame loop, shut down.
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/FrontEnd.h"
#include "runner/CommandLine.h"
#include "runner/GameStart.h"
#include "runner/HeadlessRunner.h"
#ifdef QUILLFEN_HAS_FRONTEND
#include "frontend/FrontEndHooks.h"
#endif

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

// The exit code is 2 for a command line that cannot be parsed, 0 after the help or version text, 1
// when a standard exception stops the run, and otherwise what the window or the headless runner
// returns. The early returns come before any back-end is made, so they skip the shutdown.
int main(int argc, char** argv) {
    using namespace Quillfen;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Runner::ParseResult parsed = Runner::CommandLine::Parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "quillfen: %s\n\n%s", parsed.error.c_str(), Runner::CommandLine::Usage().c_str());
        return 2;
    }
    const Runner::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(Runner::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quillfen %s\n", QUILLFEN_VERSION);
        return 0;
    }
    int status = 1;
    try {
        // Stays as constructed in a build without a front end, which is why runWindow is tested
        // before it is called.
        Engine::FrontEnd frontEnd;
#ifdef QUILLFEN_HAS_FRONTEND
        frontEnd = Frontend::MakeFrontEnd();
#endif
        if (!options.headless && !frontEnd.runWindow) Engine::EngineLog::Warning("this build has no window; running headless");
        // A script goes to the headless runner even when a window is available and --headless was
        // not given.
        if (!options.headless && frontEnd.runWindow && !options.script) {
            Runner::GameStart::Prepare(options);
            status = frontEnd.runWindow(options.frames);
        } else {
            // The front end is moved into the runner, so it must not be used after this point.
            status = Runner::HeadlessRunner(options, std::move(frontEnd)).Run();
        }
    } catch (const std::exception& e) {
        Engine::EngineLog::Error(std::string("quillfen stopped: ") + e.what());
        status = 1;
    }
    // Every way out comes here: the records are saved and no worker outlives main.
    Engine::Engine::Instance().Shutdown();
    return status;
}
