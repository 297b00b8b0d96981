#include "runner/HeadlessRunner.h"

#include "engine/Engine.h"
#include "runner/BoardCommands.h"
#include "runner/CollectionCommands.h"
#include "runner/GameStart.h"
#include "runner/GameScriptTarget.h"
#include "runner/ScriptDriver.h"
#include "runner/StopAwareInput.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>

namespace Quillfen::Runner {

int HeadlessRunner::Run() {
    std::ifstream file;
    if (_options.script && *_options.script != "-") {
        file.open(*_options.script);
        if (!file) {
            std::fprintf(stderr, "quillfen: cannot read the script %s\n", _options.script->c_str());
            return 2;
        }
    }

    const std::shared_ptr<Engine::FakeClock> fakeClock = GameStart::Prepare(_options);
    GameScriptTarget target(_options.dt, fakeClock, _frontEnd);
    // Without --headless a script plays in the window, at the window's own pace.
    if (!_options.headless && _options.script && _frontEnd.openWindow && !Engine::Engine::Instance().QuitRequested())
        target.PlayInWindow(_frontEnd.openWindow());
    // With a script, --frames N run first: a script can then start from a booted game.
    target.StepFrames(_options.frames.value_or(0));
    if (!_options.script) return 0;

    ScriptDriver driver(target);
    BoardCommands::AddTo(driver, target);
    CollectionCommands::AddTo(driver);
    StopAwareInput standardInput;
    std::istream piped(&standardInput);
    const ScriptResult result = driver.Run(file.is_open() ? static_cast<std::istream&>(file) : piped, std::cout);
    std::cout.flush();
    if (result.exitCode != 0) std::fprintf(stderr, "quillfen: %s\n", result.error.c_str());
    return result.exitCode;
}

} // namespace Quillfen::Runner
