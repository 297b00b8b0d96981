// The options of the quillfen executable, parsed and checked before anything starts.
// A bad option is a clear message and exit status 2; nothing else reads argv.
#pragma once

#include "engine/WallClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillfen::Runner {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::string dataDir;                 // empty: the platform default
    std::string resourcesDir;            // an overlay searched before the shipped resources
    std::optional<std::uint32_t> seed;
    std::optional<std::string> now;      // YYYY-MM-DDTHH:MM:SS local; the clock then moves only with frames
    float dt = 1.0f / 60;
    std::optional<long> frames;
    std::optional<std::string> script;   // a file, or "-" for standard input
    // none | local ("sim" is read as local); without --host a window has the local host and a
    // headless run none, so that scripts written before the local host mean the same.
    std::string host;
};

struct [[nodiscard]] ParseResult {
    std::optional<Options> options;      // set when the arguments are good
    std::string error;                   // otherwise what was wrong
};

// Parses "YYYY-MM-DDTHH:MM:SS" into a local date; false for anything else or a day that does not exist.
[[nodiscard]] bool ParseLocalTime(const std::string& text, Engine::LocalDateTime& out);

class CommandLine {
public:
    CommandLine() = delete;
    static ParseResult Parse(const std::vector<std::string>& args);   // args without the program name
    static std::string Usage();
};

} // namespace Quillfen::Runner
