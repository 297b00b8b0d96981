/*
 * Hands every log line to one sink shared by the whole process. The severity methods go through
 * Write, which calls whatever sink is set at that moment.
 */
#include "engine/EngineLog.h"

#include <cstdio>

namespace Quillfen::Engine {

namespace {

void WriteToStderr(LogSeverity severity, std::string_view line) {
    char prefix[2] = {EngineLog::SeverityLetter(severity), ' '};
    std::fwrite(prefix, 1, sizeof prefix, stderr);
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

// Created on first use, so logging from another file's static initialisation already finds a sink.
EngineLog::Sink& CurrentSink() {
    static EngineLog::Sink sink = WriteToStderr;
    return sink;
}

} // namespace

void EngineLog::Info(std::string_view line) { Write(LogSeverity::Info, line); }
void EngineLog::Warning(std::string_view line) { Write(LogSeverity::Warning, line); }
void EngineLog::Error(std::string_view line) { Write(LogSeverity::Error, line); }

void EngineLog::Write(LogSeverity severity, std::string_view line) { CurrentSink()(severity, line); }

// Calling an empty std::function would throw, so an empty one is swapped for the default.
void EngineLog::SetSink(Sink sink) { CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr); }

void EngineLog::ResetSink() { CurrentSink() = WriteToStderr; }

char EngineLog::SeverityLetter(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Info: return 'I';
    case LogSeverity::Warning: return 'W';
    case LogSeverity::Error: return 'E';
    }
    // Reached only by a value outside the enum.
    return '?';
}

} // namespace Quillfen::Engine
