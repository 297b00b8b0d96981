#include "engine/Platform.h"

#include "engine/EngineLog.h"
#include "engine/ResetRegistry.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace Quillfen::Engine {

namespace {
namespace fs = std::filesystem;

struct State {
    fs::path folder;
    fs::path testFolder;   // made after ResetForTest when first asked for, removed by the next reset
    bool wantTestFolder = false;
    bool inBackground = false;
};

State& S() {
    static State state;
    return state;
}

// Registered when the program starts, so that even the first test of a run gets its own folder.
const ResetRegistry::Entry s_reset(&Platform::ResetForTest);

void RemoveTestFolder() {
    std::error_code ec;
    if (!S().testFolder.empty()) fs::remove_all(S().testFolder, ec);
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}
fs::path MakeTestFolder() {
    State& s = S();
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "quillfen-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Platform::ResetForTest: cannot make a temporary folder");
    static const bool cleanupAtExit = [] { return std::atexit(&RemoveTestFolder) == 0; }();
    (void)cleanupAtExit;
    s.testFolder = pattern;
    return s.testFolder;
}
} // namespace

const fs::path& Platform::PersistentDataPath() {
    State& s = S();
    if (s.folder.empty()) s.folder = s.wantTestFolder ? MakeTestFolder() : DefaultPersistentDataPath();
    return s.folder;
}

void Platform::SetPersistentDataPath(fs::path folder) { S().folder = std::move(folder); }

bool Platform::InBackground() { return S().inBackground; }
void Platform::SetInBackground(bool inBackground) { S().inBackground = inBackground; }

fs::path Platform::ResolvePersistentDataPath(const std::optional<std::string>& dataDirArg) {
    if (dataDirArg && !dataDirArg->empty()) return fs::path(*dataDirArg);
    return DefaultPersistentDataPath();
}

fs::path Platform::DefaultPersistentDataPath() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "quillfen";
    fs::path home = HomeFolder();
    if (home.empty()) {
        EngineLog::Warning("Platform: neither XDG_DATA_HOME nor HOME is set; data goes to ./quillfen-data");
        return fs::path("quillfen-data");
    }
    return home / ".local" / "share" / "quillfen";
}

void Platform::ResetForTest() {
    State& s = S();
    std::error_code ec;
    if (!s.testFolder.empty()) fs::remove_all(s.testFolder, ec);
    s.testFolder.clear();
    s.folder.clear();
    s.wantTestFolder = true;   // made on first use, so tests that store nothing leave nothing behind
    s.inBackground = false;
}

} // namespace Quillfen::Engine
