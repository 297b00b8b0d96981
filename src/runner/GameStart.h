// What every run does before its first frame, window or headless: the lock on the data folder
// before anything of it is read (a folder another run holds throws DataFolderInUse), the wall
// clock (a fake one with --now, which then moves with every Engine::Step), the random seed, the
// game's wiring, and the load of the start scene.
#pragma once

#include "engine/FakeClock.h"
#include "runner/CommandLine.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Quillfen::Runner {

class GameStart {
public:
    GameStart() = delete;

    // In the data folder; it holds the pid of the run that has the folder (Engine::FolderLock).
    static constexpr std::string_view LockFileName = "quillfen.lock";

    // Returns the fake clock, for `clock +S` (null with the system clock). Throws DataFolderInUse.
    static std::shared_ptr<Engine::FakeClock> Prepare(const Options& options);
    // The lock alone. A folder that cannot be locked for another reason (read-only, not a
    // folder) is played on without it, with a warning: only a lock another run holds refuses.
    static void LockDataFolder(const std::filesystem::path& dataFolder);
};

} // namespace Quillfen::Runner
