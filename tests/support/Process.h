// Runs the real quillfen binary (or any program) and collects what it printed, for end-to-end tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Quillfen::Test {

struct ProcessResult {
    int exitCode = -1;   // 128 + signal when it was killed
    std::string out;     // standard output
    std::string err;     // standard error
};

// Starts program with args, writes input to its standard input, waits for it to end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input = {});

// The quillfen binary of this build, with args.
ProcessResult RunQuillfen(const std::vector<std::string>& args, const std::string& input = {});

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::string Str() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

} // namespace Quillfen::Test
