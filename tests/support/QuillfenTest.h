// The fixture every test of the game derives from: a fresh engine and fresh services, a fake
// wall clock at a fixed local time, a seeded random generator and a captured log.
#pragma once

#include "engine/FakeClock.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Quillfen::Test {

class QuillfenTest : public ::testing::Test {
protected:
    QuillfenTest();
    ~QuillfenTest() override;

    void Frames(int count, float dt = 1.0f / 60);   // steps the engine, each frame after the writer is through
    void AdvanceSeconds(double seconds, float dt = 1.0f / 60);   // frames until that much game time has passed

    std::shared_ptr<Engine::FakeClock> clock;   // starts at 2026-12-23 10:00:00 local
    LogCapture log;
};

} // namespace Quillfen::Test
