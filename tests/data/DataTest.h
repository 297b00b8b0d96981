// Fixture of the data tests: the captured log and fresh services of QuillfenTest, the fixture
// folders of this directory, and a scratch folder for files a test writes itself.
#pragma once

#include "engine/Component.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Quillfen::Test {

inline std::filesystem::path FixturePath(std::string_view name) {
    return std::filesystem::path(QUILLFEN_TEST_SOURCE_DIR) / "data" / "fixtures" / std::string(name);
}

// Somewhere to run routines from.
class RoutineHost : public Engine::Component {};

class DataTest : public QuillfenTest {
protected:
    // Writes `text` to scratch/relative, making the folders on the way; gives the full path.
    std::filesystem::path Write(const std::string& relative, std::string_view text) {
        const std::filesystem::path file = scratch / relative;
        WriteFile(file, std::string(text));
        return file;
    }

    TempDir scratchDir;
    const std::filesystem::path scratch = scratchDir.Path();
};

} // namespace Quillfen::Test
