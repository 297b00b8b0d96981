#include "foundation/ZLog.h"

#include "engine/EngineLog.h"

#include <string>

namespace Quillfen {

namespace {
void Write(Engine::LogSeverity severity, std::string_view tag, std::string_view msg) {
    // One line's room kept per thread, so that logging makes no string; a line logged while
    // another is written (by a sink) gets one of its own.
    static thread_local std::string room;
    static thread_local bool busy = false;
    std::string own;
    std::string& line = busy ? own : room;
    const bool outer = !busy;
    busy = true;
    line.clear();
    line.append(ZLog::TAG).append(tag).append(": ").append(msg);
    struct Done {
        bool outer;
        ~Done() {
            if (outer) busy = false;
        }
    } done{outer};
    Engine::EngineLog::Write(severity, line);
}
} // namespace

void ZLog::D(std::string_view tag, std::string_view msg) { Write(Engine::LogSeverity::Info, tag, msg); }
void ZLog::W(std::string_view tag, std::string_view msg) { Write(Engine::LogSeverity::Warning, tag, msg); }
void ZLog::E(std::string_view tag, std::string_view msg) { Write(Engine::LogSeverity::Error, tag, msg); }

} // namespace Quillfen
