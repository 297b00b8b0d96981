// One line of an automation script, split into words. The text after the command stays whole in
// `rest` for commands whose last argument may hold spaces (the JSON of `reply`).
#pragma once

#include <string>
#include <vector>

namespace Quillfen::Runner {

struct ScriptLine {
    int number = 0;                   // 1-based, for messages
    std::string command;              // "frames", "dump screens", ...
    std::vector<std::string> args;    // the words after the command, a trailing comment dropped
    std::string rest;                 // the raw text after the first word, trimmed, comments kept

    // Splits text; false for a blank or comment-only line.
    [[nodiscard]] static bool Parse(const std::string& text, int number, ScriptLine& out);
};

} // namespace Quillfen::Runner
