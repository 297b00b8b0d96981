// The engine's log: one line per call at one of three severities, handed to a replaceable sink.
// The default sink writes "I ", "W " or "E " and the line to stderr; tests install a capturing sink.
#pragma once

#include <functional>
#include <string_view>

namespace Quillfen::Engine {

enum class LogSeverity { Info, Warning, Error };

class EngineLog {
public:
    using Sink = std::function<void(LogSeverity, std::string_view)>;

    EngineLog() = delete;

    static void Info(std::string_view line);      // information severity
    static void Warning(std::string_view line);   // warning severity
    static void Error(std::string_view line);     // error severity
    static void Write(LogSeverity severity, std::string_view line);

    static void SetSink(Sink sink);               // replaces the sink; an empty sink restores the default
    static void ResetSink();                      // back to the stderr sink

    static char SeverityLetter(LogSeverity severity);
};

} // namespace Quillfen::Engine
