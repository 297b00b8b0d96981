// Runs the real quillfen binary (or any program) and collects what it printed, for end-to-end tests.
#pragma once

#include <filesystem>
#include <optional>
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

// A program kept running with pipes on both ends, for a test that answers what it reads, as a
// program driving `quillfen --script -` does. Standard error is collected until the end.
class PipedProcess {
public:
    PipedProcess(const std::string& program, const std::vector<std::string>& args);
    ~PipedProcess();   // ends the program if it still runs
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;

    void Send(const std::string& text);   // written whole to its standard input
    // The next line of its standard output without the newline; nothing when the output ended or
    // no line came within timeoutMs.
    std::optional<std::string> ReadLine(int timeoutMs = 30000);
    ProcessResult Finish();               // closes its input, waits for the end; out holds what was not read
    ProcessResult AwaitExit();            // the same with its input left open until it ended by itself
    // Sends signal to the program; safe from another thread until Finish() has begun.
    void Kill(int signal) const;
    int Pid() const { return _pid; }   // -1 once Finish() has waited for it

private:
    void Pump(int timeoutMs);   // reads what is there of both outputs
    int _pid = -1, _in = -1, _out = -1, _err = -1;
    std::string _outBuffer, _errBuffer;
};

// A fresh folder under the system's temporary folder (or under parent), removed with the object.
class TempDir {
public:
    TempDir();
    explicit TempDir(const std::filesystem::path& parent);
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
