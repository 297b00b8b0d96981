// Captures the engine log in memory for the length of a test.
#pragma once

#include "engine/EngineLog.h"

#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Test {

struct LogLine {
    Engine::LogSeverity severity;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;                          // any severity
    bool Contains(Engine::LogSeverity severity, std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;
    void Clear() { _lines.clear(); }
    std::string Dump() const;   // every line, for a failure message

private:
    std::vector<LogLine> _lines;
};

} // namespace Quillfen::Test
