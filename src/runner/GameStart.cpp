/*
 * Prepares a run in a fixed order: clock, seed, wiring, start scene.
 */
#include "runner/GameStart.h"

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace Quillfen::Runner {

std::shared_ptr<Engine::FakeClock> GameStart::Prepare(const Options& options) {
    // Stays null without --now. Otherwise the caller, Clock and the engine share this one object,
    // so `clock +S` and stepped frames move the same time.
    std::shared_ptr<Engine::FakeClock> fakeClock;
    if (options.now) {
        Engine::LocalDateTime start;
        ParseLocalTime(*options.now, start);
        fakeClock = std::make_shared<Engine::FakeClock>(Engine::TicksFromDateTime(start));
        Engine::Clock::Install(fakeClock);
        Engine::Engine::Instance().SetFrameClock(fakeClock);
    }
    // Seeded before Wire and Start, so that random numbers drawn there already follow the seed.
    if (options.seed) Engine::Random::Seed(*options.seed);

    GameAppSettings settings;
    if (!options.dataDir.empty()) settings.dataDir = options.dataDir;
    settings.resourcesDir = options.resourcesDir;
    settings.host = options.host;
    GameApp::Wire(settings);
    GameApp::Start();
    return fakeClock;
}

} // namespace Quillfen::Runner
