// What every fuzz target shares: a fresh run of the game's services for each input, a silent log,
// a fixed fake clock and a scratch data folder of its own (in memory where /dev/shm exists: records
// are flushed to disk at every save), so inputs never touch a real player's files.
#pragma once

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/FakeClock.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/WallClock.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace Quillfen::Fuzz {

inline void FreshRun() {
    static const std::filesystem::path data =
        (std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
        ("quillfen-fuzz-" + std::to_string(::getpid()));
    Engine::ResetRegistry::ResetAll();
    Engine::Engine::ResetForTest();
    Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
    Engine::Clock::Install(std::make_shared<Engine::FakeClock>(Engine::TicksFromDateTime({2026, 12, 23, 10, 0, 0})));
    Engine::Random::Seed(1);
    std::error_code ec;
    std::filesystem::remove_all(data / "Save", ec);
    Engine::Platform::SetPersistentDataPath(data);
}

inline void StepFrames(int count) {
    for (int i = 0; i < count; ++i) Engine::Engine::Instance().Step(1.0f / 60);
}

// The first byte picks one of `count` cases; the rest is the text.
inline std::size_t Pick(const std::uint8_t*& data, std::size_t& size, std::size_t count) {
    if (size == 0) return 0;
    const std::size_t pick = data[0] % count;
    ++data;
    --size;
    return pick;
}

} // namespace Quillfen::Fuzz
