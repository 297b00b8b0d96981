/*
 * Brings the game to the point where frames can be stepped. Prepare takes the folder lock first,
 * then settles the clock and the random seed, and then wires and starts the game, so the start
 * scene already loads under the chosen time and seed.
 */
#include "runner/GameStart.h"

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/FolderLock.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "runner/DataFolderInUse.h"

#include <stdexcept>

namespace Quillfen::Runner {

void GameStart::LockDataFolder(const std::filesystem::path& dataFolder) {
    const Engine::FolderLock::Attempt attempt = Engine::FolderLock::Acquire(dataFolder, LockFileName);
    switch (attempt.outcome) {
    case Engine::FolderLock::Outcome::Locked:
        return;
    case Engine::FolderLock::Outcome::HeldElsewhere:
        throw DataFolderInUse(dataFolder, attempt.holder);
    case Engine::FolderLock::Outcome::Unavailable:
        Engine::EngineLog::Warning("the data folder " + dataFolder.string() + " cannot be locked (" + attempt.file.string() +
                                   ": " + attempt.reason + "); the game goes on without the lock");
        return;
    }
}

std::shared_ptr<Engine::FakeClock> GameStart::Prepare(const Options& options) {
    GameAppSettings settings;
    // An empty option keeps the default of GameAppSettings; the lock is taken on the path resolved
    // from whichever value stands.
    if (!options.dataDir.empty()) settings.dataDir = options.dataDir;
    settings.resourcesDir = options.resourcesDir;
    settings.host = options.host;
    LockDataFolder(Engine::Platform::ResolvePersistentDataPath(settings.dataDir));

    std::shared_ptr<Engine::FakeClock> fakeClock;
    if (options.now) {
        Engine::LocalDateTime start;
        if (!ParseLocalTime(*options.now, start))
            throw std::invalid_argument("--now " + *options.now + " reached the start unchecked: CommandLine::Parse checks it");
        fakeClock = std::make_shared<Engine::FakeClock>(Engine::TicksFromDateTime(start));
        // The same object goes to Clock and to the engine, so the time that is read is the time
        // the frames move. The caller shares it too, for `clock`.
        Engine::Clock::Install(fakeClock);
        Engine::Engine::Instance().SetFrameClock(fakeClock);
    }
    if (options.seed) Engine::Random::Seed(*options.seed);

    GameApp::Wire(settings);
    GameApp::Start();
    return fakeClock;
}

} // namespace Quillfen::Runner
