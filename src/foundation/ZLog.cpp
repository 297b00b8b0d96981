/*
 * Joins the facade's tag, the caller's tag and the message into one string and passes it to the
 * engine log; the three public calls differ only in severity.
 */
#include "foundation/ZLog.h"

#include "engine/EngineLog.h"

#include <string>

namespace Quillfen {

namespace {
void Write(Engine::LogSeverity severity, std::string_view tag, std::string_view msg) {
    std::string line;
    // The 2 is for ": ". One reservation covers the whole line, so the appends do not grow it
    // again.
    line.reserve(ZLog::TAG.size() + tag.size() + 2 + msg.size());
    line.append(ZLog::TAG).append(tag).append(": ").append(msg);
    Engine::EngineLog::Write(severity, line);
}
} // namespace

void ZLog::D(std::string_view tag, std::string_view msg) { Write(Engine::LogSeverity::Info, tag, msg); }
void ZLog::W(std::string_view tag, std::string_view msg) { Write(Engine::LogSeverity::Warning, tag, msg); }
void ZLog::E(std::string_view tag, std::string_view msg) { Write(Engine::LogSeverity::Error, tag, msg); }

} // namespace Quillfen
