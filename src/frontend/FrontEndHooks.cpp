#include "frontend/FrontEndHooks.h"

#include "frontend/AssetFiles.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenFrame.h"

namespace Quillfen::Frontend {

Runner::FrontEnd MakeFrontEnd(const Runner::Options& options) {
    std::vector<std::string> roots;
    if (!options.resourcesDir.empty()) roots.push_back(options.resourcesDir);
    roots.push_back(QUILLFEN_SOURCE_RESOURCES);
    AssetFiles::SetRoots(std::move(roots));
    Runner::FrontEnd hooks;
    hooks.screenshot = [](const std::string& path) { return Screenshot::Save(path); };
    hooks.runWindow = [](const Runner::Options& runOptions) {
        WindowSettings settings;
        settings.frames = runOptions.frames;
        GameWindow window(settings);
        return window.Run();
    };
    return hooks;
}

} // namespace Quillfen::Frontend
