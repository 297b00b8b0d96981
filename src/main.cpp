// quillfen: parse the options, pick the back-ends, run the frame loop, shut down.
#include "engine/EngineLog.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "runner/CommandLine.h"
#include "runner/HeadlessRunner.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The resources shipped with the game: beside the binary when installed, else the source tree's.
static std::filesystem::path ShippedResources() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "resources", ec)) return exe.parent_path() / "resources";
    return QUILLFEN_SOURCE_RESOURCES;
}

int main(int argc, char** argv) {
    using namespace Quillfen;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Runner::ParseResult parsed = Runner::CommandLine::Parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "quillfen: %s\n\n%s", parsed.error.c_str(), Runner::CommandLine::Usage().c_str());
        return 2;
    }
    const Runner::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(Runner::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quillfen %s\n", QUILLFEN_VERSION);
        return 0;
    }
    Engine::Platform::SetPersistentDataPath(Engine::Platform::ResolvePersistentDataPath(
        options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir)));
    std::vector<std::filesystem::path> resourceRoots;   // an overlay from --resources is searched first
    if (!options.resourcesDir.empty()) resourceRoots.emplace_back(options.resourcesDir);
    resourceRoots.push_back(ShippedResources());
    Engine::Resources::SetRoots(std::move(resourceRoots));
    try {
        if (!options.headless) Engine::EngineLog::Warning("this build has no window yet; running headless");
        return Runner::HeadlessRunner(options).Run();
    } catch (const std::exception& e) {
        Engine::EngineLog::Error(std::string("quillfen stopped: ") + e.what());
        return 1;
    }
}
