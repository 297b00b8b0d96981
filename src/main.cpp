// quillfen: parse the options, pick the back-ends, run the frame loop, shut down.
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/FrontEnd.h"
#include "engine/StopSignals.h"
#include "runner/CommandLine.h"
#include "runner/DataFolderInUse.h"
#include "runner/GameStart.h"
#include "runner/HeadlessRunner.h"
#ifdef QUILLFEN_HAS_FRONTEND
#include "frontend/FrontEndHooks.h"
#endif

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace Quillfen;
    // First of all: from here on SIGTERM, SIGINT and SIGHUP end the run as quit does.
    Engine::StopSignals::Install();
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
    Engine::FrontEnd frontEnd;
    try {
#ifdef QUILLFEN_HAS_FRONTEND
        frontEnd = Frontend::MakeFrontEnd();
#endif
        if (!options.headless && !frontEnd.runWindow) Engine::EngineLog::Warning("this build has no window; running headless");
        if (!options.headless && frontEnd.runWindow && !options.script) {
            Runner::GameStart::Prepare(options);
            // A stop signal during the boot: no window opens, the run ends here.
            status = Engine::Engine::Instance().QuitRequested() ? 0 : frontEnd.runWindow(options.frames);
        } else {
            status = Runner::HeadlessRunner(options, frontEnd).Run();
        }
    } catch (const Runner::DataFolderInUse& inUse) {
        // Nothing of the folder was read or written, so nothing is saved: a signal may end the box.
        std::fprintf(stderr, "quillfen: %s\n", inUse.what());
        Engine::StopSignals::Uninstall();
        if (!options.headless && frontEnd.showNotice) frontEnd.showNotice(Runner::DataFolderInUse::Title, inUse.Notice());
        return Runner::DataFolderInUse::ExitStatus;
    } catch (const std::exception& e) {
        Engine::EngineLog::Error(std::string("quillfen stopped: ") + e.what());
        status = 1;
    }
    // Every way out comes here: the records are saved, no worker outlives main, then the data
    // folder's lock goes.
    Engine::Engine::Instance().Shutdown();
    return status;
}
