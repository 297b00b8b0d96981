#include "support/QuillfenTest.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/WallClock.h"
#include "storage/StorageWriter.h"

namespace Quillfen::Test {

QuillfenTest::QuillfenTest() {
    Engine::ResetRegistry::ResetAll();
    Engine::Engine::ResetForTest();
    clock = std::make_shared<Engine::FakeClock>(Engine::TicksFromDateTime({2026, 12, 23, 10, 0, 0}));
    Engine::Clock::Install(clock);
    Engine::Random::Install(nullptr);
    Engine::Random::Seed(12345);
}

QuillfenTest::~QuillfenTest() {
    Engine::Engine::ResetForTest();
    Engine::ResetRegistry::ResetAll();
    Engine::Clock::Install(nullptr);
    Engine::Random::Install(nullptr);
}

// Each frame starts with the records' writer through, so that the answers of the writes made so
// far come in that frame, as they do on a disk that keeps up.
void QuillfenTest::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        StorageWriter::Drain();
        clock->AdvanceSeconds(dt);
        Engine::Engine::Instance().Step(dt);
    }
}

void QuillfenTest::AdvanceSeconds(double seconds, float dt) {
    // The margin of 1e-6 absorbs rounding: 60 steps of 1/60 that add up to just under 1 second do
    // not cause a 61st frame.
    const double until = Engine::Engine::Instance().GameTime() + seconds;
    while (Engine::Engine::Instance().GameTime() + 1e-6 < until) Frames(1, dt);
}

} // namespace Quillfen::Test
