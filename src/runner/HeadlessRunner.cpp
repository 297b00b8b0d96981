#include "runner/HeadlessRunner.h"

#include "engine/Engine.h"
#include "engine/FakeClock.h"
#include "engine/Random.h"

#include <memory>

namespace Quillfen::Runner {

int HeadlessRunner::Run() {
    std::shared_ptr<Engine::FakeClock> fakeClock;
    if (_options.now) {
        Engine::LocalDateTime start;
        ParseLocalTime(*_options.now, start);
        fakeClock = std::make_shared<Engine::FakeClock>(Engine::TicksFromDateTime(start));
        Engine::Clock::Install(fakeClock);
    }
    if (_options.seed) Engine::Random::Seed(*_options.seed);

    Engine::Engine& engine = Engine::Engine::Instance();
    const long frames = _options.frames.value_or(0);
    for (long i = 0; i < frames && !engine.QuitRequested(); ++i) {
        if (fakeClock) fakeClock->AdvanceSeconds(_options.dt);
        engine.Step(_options.dt);
    }
    return 0;
}

} // namespace Quillfen::Runner
