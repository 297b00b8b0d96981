/*
 * Keeps engine log lines in memory by acting as the log's sink for as long as the object lives,
 * and searches them for tests.
 */
#include "support/LogCapture.h"

namespace Quillfen::Test {

LogCapture::LogCapture() {
    // The sink holds this object's address, so the object must stay in place until the destructor
    // resets the sink. The line is copied because a string_view does not own its text.
    Engine::EngineLog::SetSink([this](Engine::LogSeverity s, std::string_view line) { _lines.push_back({s, std::string(line)}); });
}

LogCapture::~LogCapture() { Engine::EngineLog::ResetSink(); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(Engine::LogSeverity severity, std::string_view fragment) const {
    for (const auto& line : _lines)
        if (line.severity == severity && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t n = 0;
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

std::string LogCapture::Dump() const {
    std::string all;
    for (const auto& line : _lines) {
        all += Engine::EngineLog::SeverityLetter(line.severity);
        all += ' ';
        all += line.text;
        all += '\n';
    }
    return all;
}

} // namespace Quillfen::Test
