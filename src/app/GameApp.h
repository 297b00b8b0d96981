// Wires the game to the machine before the first frame: the data folder, the resource folders, the
// record store of the timer engine, the screen classes, the UI root (whose canvas gives the window
// its size), the back key, the host, and the start scene.
// main.cpp (through the runners) and the app tests call it; nothing in the game does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Quillfen {

struct GameAppSettings {
    std::optional<std::string> dataDir;   // --data-dir; else the platform default
    std::string resourcesDir;             // --resources: searched before the shipped folder; empty for none
    std::string host = "none";            // none | local
};

class GameApp {
public:
    GameApp() = delete;

    static void Wire(const GameAppSettings& settings);
    static void RegisterScreenTypes();   // every screen class the templates name
    static void Start();                 // loads the start scene; the boot runs in the frames after
    // The resources this copy ships with; throws when an installed copy has lost them.
    static std::filesystem::path ShippedResources();
};

} // namespace Quillfen
