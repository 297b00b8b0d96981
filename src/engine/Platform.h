// What the game asks of the machine it runs on: the persistent data folder, and whether the
// window is out of the player's sight (minimised or hidden; the window sets it, headless never).
// main.cpp sets the folder once at start-up; tests get a fresh empty one at every reset.
// It never creates the folder: the run's lock on it (FolderLock) or the storage's first save does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Quillfen::Engine {

class Platform {
public:
    Platform() = delete;

    // The folder every stored record lives under; the default folder until one is set.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);   // empty: back to the default

    // --data-dir DIR, else $XDG_DATA_HOME/quillfen, else ~/.local/share/quillfen.
    static std::filesystem::path ResolvePersistentDataPath(const std::optional<std::string>& dataDirArg);
    static std::filesystem::path DefaultPersistentDataPath();   // the same without --data-dir

    static bool InBackground();
    static void SetInBackground(bool inBackground);

    // From now on a new empty folder under the temporary folder, made on first use; the previous one goes.
    static void ResetForTest();
};

} // namespace Quillfen::Engine
