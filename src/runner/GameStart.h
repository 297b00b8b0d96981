// What every run does before its first frame, window or headless: the wall clock (a fake one
// with --now, which then moves with every Engine::Step), the random seed, the game's wiring, and
// the load of the start scene.
#pragma once

#include "engine/FakeClock.h"
#include "runner/CommandLine.h"

#include <memory>

namespace Quillfen::Runner {

class GameStart {
public:
    GameStart() = delete;
    // Returns the fake clock, for `clock +S` (null with the system clock).
    static std::shared_ptr<Engine::FakeClock> Prepare(const Options& options);
};

} // namespace Quillfen::Runner
