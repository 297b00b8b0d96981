// Runs an automation script against a ScriptTarget: one command a line, read a line at a time,
// stdout flushed after every line so that a program on the other end of a pipe can answer.
// A bad line or a command the game cannot carry out stops the run with exit status 2 and
// "script line N: <what>"; `quit` or the end of the script stops it with 0. Counts and seconds
// past runner/RunBounds.h are bad lines.
//
//   frames N | wait S | clock +S | press SCREEN ARG | tap PATH | key NAME | type TEXT | reply HANDLER JSON
//   dump screens | dump store | screenshot FILE | quit
// More commands (the board's) join through AddCommand; a two-word name such as "dump board"
// is matched before the first word alone.
#pragma once

#include "runner/ScriptLine.h"
#include "runner/ScriptTarget.h"

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>

namespace Quillfen::Runner {

struct ScriptResult {
    int exitCode = 0;
    std::string error;   // "script line N: ..." when exitCode is 2
};

class ScriptDriver {
public:
    using Handler = std::function<void(const ScriptLine& line, std::ostream& out)>;

    explicit ScriptDriver(ScriptTarget& target);

    void AddCommand(const std::string& name, Handler handler);   // replaces a command of that name
    ScriptResult Run(std::istream& in, std::ostream& out);

    // Helpers for command handlers; each throws ScriptError naming the command.
    static void ExpectArgs(const ScriptLine& line, std::size_t count, const char* usage);
    // Counts and seconds are bounded (runner/RunBounds.h): past the bound the line is bad.
    [[nodiscard]] static long ParseCount(const ScriptLine& line, const std::string& text);
    [[nodiscard]] static double ParseSeconds(const ScriptLine& line, const std::string& text, double max);
    [[nodiscard]] static int ParseInt(const ScriptLine& line, const std::string& text);

private:
    void AddBuiltIns();
    const Handler* Find(ScriptLine& line) const;
    std::string UnknownCommand(const ScriptLine& line) const;

    ScriptTarget& _target;
    std::map<std::string, Handler, std::less<>> _commands;
    bool _quit = false;
};

} // namespace Quillfen::Runner
