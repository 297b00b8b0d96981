/*
 * Reads a script line by line, finds the handler for each command in _commands and runs it against
 * the ScriptTarget. Handlers check their arguments with the static helpers and throw ScriptError
 * on a bad line; Run catches that in one place, adds the line number and ends with exit code 2.
 * The built-in commands are registered in the constructor through the same AddCommand that other
 * code uses, so a later registration can replace them.
 */
#include "runner/ScriptDriver.h"

#include "runner/ParseNumber.h"
#include "runner/RunBounds.h"
#include "runner/ScriptError.h"

#include <cstdio>
#include <string_view>

namespace Quillfen::Runner {

namespace {

// Ten significant digits keep the largest `clock` bound readable: 3155760000 is written in full,
// where plain %g would give 3.15576e+09.
std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string LineError(const ScriptLine& line, const std::string& what) {
    return "script line " + std::to_string(line.number) + ": " + what;
}

// Drops the first word of rest (the second word of a two-word command).
std::string AfterFirstWord(const std::string& rest) {
    // Expects rest to start with a word, not a space. Spacing after the dropped word's gap stays
    // as written: "node UI  Canvas" gives "UI  Canvas", and a single word gives an empty text.
    std::size_t i = 0;
    while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') ++i;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
    return rest.substr(i);
}

// Node names may hold spaces ("UI Canvas"), so an object path is every word after the command.
std::string JoinedPath(const ScriptLine& line) {
    // Needs at least one argument; `tap` and `dump node` both check that before calling. The words
    // are joined with one space each.
    std::string path = line.args[0];
    for (std::size_t i = 1; i < line.args.size(); ++i) path += " " + line.args[i];
    return path;
}

} // namespace

// The built-in handlers capture this, so the driver must stay at the address where it was
// constructed, and target must outlive it.
ScriptDriver::ScriptDriver(ScriptTarget& target) : _target(target) { AddBuiltIns(); }

void ScriptDriver::AddCommand(const std::string& name, Handler handler) { _commands[name] = std::move(handler); }

void ScriptDriver::ExpectArgs(const ScriptLine& line, std::size_t count, const char* usage) {
    if (line.args.size() != count) throw ScriptError(line.command + " needs " + usage);
}

long ScriptDriver::ParseCount(const ScriptLine& line, const std::string& text) {
    long value = 0;
    // The whole text must be a number in range: "0" and "10000000" pass, while "-1", "5x" and
    // "10000001" are bad lines.
    if (!ParseNumberIn(text, 0L, RunBounds::MaxFrames, value))
        throw ScriptError(line.command + " needs a count from 0 to " + std::to_string(RunBounds::MaxFrames) + ", not \"" +
                          text + "\"");
    return value;
}

double ScriptDriver::ParseSeconds(const ScriptLine& line, const std::string& text, double max) {
    double value = 0;
    if (!ParseNumberIn(text, 0.0, max, value))
        throw ScriptError(line.command + " needs seconds from 0 to " + Seconds(max) + ", not \"" + text + "\"");
    return value;
}

int ScriptDriver::ParseInt(const ScriptLine& line, const std::string& text) {
    int value = 0;
    // There is no range beyond that of int, so a negative button arg such as "-1" is accepted.
    if (!ParseNumber(text, value)) throw ScriptError(line.command + " needs a whole number, not \"" + text + "\"");
    return value;
}

void ScriptDriver::AddBuiltIns() {
    AddCommand("frames", [this](const ScriptLine& line, std::ostream&) {
        ExpectArgs(line, 1, "a frame count: frames N");
        _target.StepFrames(ParseCount(line, line.args[0]));
    });
    AddCommand("wait", [this](const ScriptLine& line, std::ostream&) {
        ExpectArgs(line, 1, "seconds of game time: wait S");
        // The bound depends on the target's frame length: at 0.5 seconds a frame, 10000000 frames
        // allow a wait of up to 5000000 seconds.
        _target.WaitGameSeconds(ParseSeconds(line, line.args[0], RunBounds::MaxWaitSeconds(_target.FrameSeconds())));
    });
    AddCommand("clock", [this](const ScriptLine& line, std::ostream&) {
        ExpectArgs(line, 1, "seconds to move forward: clock +S");
        const std::string& text = line.args[0];
        // The "+" is required here and cut off below because the number parser accepts none. So
        // "+5" moves 5 seconds, while "5", "-5" and a lone "+" fail here and "++5" fails in
        // ParseSeconds.
        if (text.size() < 2 || text[0] != '+') throw ScriptError("clock only moves forward: clock +S, not \"" + text + "\"");
        _target.AdvanceClock(ParseSeconds(line, text.substr(1), RunBounds::MaxClockSeconds));
    });
    AddCommand("press", [this](const ScriptLine& line, std::ostream&) {
        ExpectArgs(line, 2, "a screen class and a button arg: press SCREEN ARG");
        _target.Press(line.args[0], ParseInt(line, line.args[1]));
    });
    AddCommand("tap", [this](const ScriptLine& line, std::ostream&) {
        if (line.args.empty()) throw ScriptError("tap needs an object path under the UI root: tap PATH");
        _target.Tap(JoinedPath(line));
    });
    AddCommand("key", [this](const ScriptLine& line, std::ostream&) {
        ExpectArgs(line, 1, "a key name: key NAME");
        const std::optional<Engine::Key> key = Engine::Keyboard::FromName(line.args[0]);
        if (!key)
            throw ScriptError("key needs one of " + Engine::Keyboard::NameList() + ", not \"" + line.args[0] + "\"");
        _target.SendKey(*key);
    });
    AddCommand("type", [this](const ScriptLine& line, std::ostream&) {
        // The rest of the line as it stands, spaces and '#' inside it too.
        if (line.rest.empty()) throw ScriptError("type needs the text to type: type TEXT");
        _target.TypeText(line.rest);
    });
    AddCommand("reply", [this](const ScriptLine& line, std::ostream&) {
        if (line.args.size() < 2) throw ScriptError("reply needs a handler and the JSON text: reply HANDLER JSON");
        // The JSON is taken from rest, not from args, so the spaces inside it reach the handler as
        // written.
        _target.Reply(line.args[0], AfterFirstWord(line.rest));
    });
    AddCommand("dump screens", [this](const ScriptLine& line, std::ostream& out) {
        ExpectArgs(line, 0, "nothing after it");
        _target.DumpScreens(out);
    });
    AddCommand("dump store", [this](const ScriptLine& line, std::ostream& out) {
        ExpectArgs(line, 0, "nothing after it");
        _target.DumpStore(out);
    });
    AddCommand("dump node", [this](const ScriptLine& line, std::ostream& out) {
        if (line.args.empty()) throw ScriptError("dump node needs an object path under the UI root: dump node PATH");
        _target.DumpNode(JoinedPath(line), out);
    });
    AddCommand("dump labels", [this](const ScriptLine& line, std::ostream& out) {
        ExpectArgs(line, 0, "nothing after it");
        _target.DumpLabels(out);
    });
    AddCommand("screenshot", [this](const ScriptLine& line, std::ostream&) {
        ExpectArgs(line, 1, "a file name: screenshot FILE");
        _target.Screenshot(line.args[0]);
    });
    AddCommand("quit", [this](const ScriptLine& line, std::ostream&) {
        ExpectArgs(line, 0, "nothing after it");
        // Sets just the driver's own flag; the engine is not asked to quit. Run sees the flag
        // before it reads another line.
        _quit = true;
    });
}

const ScriptDriver::Handler* ScriptDriver::Find(ScriptLine& line) const {
    // Tries the two-word name first and, on a match, rewrites the line so that handlers and their
    // errors see one command. "dump node UI Canvas" becomes command "dump node" with args "UI" and
    // "Canvas" and rest "UI Canvas". Without a match the line is unchanged.
    if (!line.args.empty()) {
        auto two = _commands.find(line.command + " " + line.args.front());
        if (two != _commands.end()) {
            line.command = two->first;
            line.args.erase(line.args.begin());
            line.rest = AfterFirstWord(line.rest);
            return &two->second;
        }
    }
    auto one = _commands.find(line.command);
    return one == _commands.end() ? nullptr : &one->second;
}

std::string ScriptDriver::UnknownCommand(const ScriptLine& line) const {
    // The trailing space limits the search to two-word names. With the built-ins alone, "dump"
    // gives "dump needs labels or node or screens or store", in the map's sorted order, and "dump
    // x" adds what was found instead.
    const std::string prefix = line.command + " ";
    std::string known;
    for (const auto& [name, handler] : _commands)
        if (name.starts_with(prefix)) known += (known.empty() ? "" : " or ") + name.substr(prefix.size());
    if (known.empty()) return "unknown command \"" + line.command + "\"";
    return line.command + " needs " + known + (line.args.empty() ? "" : ", not \"" + line.args[0] + "\"");
}

ScriptResult ScriptDriver::Run(std::istream& in, std::ostream& out) {
    // Reset here so that a driver stopped by `quit` can run another script.
    _quit = false;
    std::string text;
    int number = 0;
    // A game that quit (or a stop signal during the boot) runs no further line.
    while (!_quit && !_target.QuitRequested() && std::getline(in, text)) {
        // Counted before parsing, so lines that Parse skips still count and the number in an error
        // matches the script's own line.
        ++number;
        // getline leaves the carriage return of a CRLF line end, which would otherwise become part
        // of the last argument.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        ScriptLine line;
        if (!ScriptLine::Parse(text, number, line)) continue;
        try {
            const Handler* handler = Find(line);
            // Thrown inside the try, so an unknown command gets its line number like other bad
            // lines. Exceptions that are not ScriptError pass through to the caller.
            if (!handler) throw ScriptError(UnknownCommand(line));
            (*handler)(line, out);
        } catch (const ScriptError& error) {
            // Whatever the handler wrote before it failed is sent out before the error is
            // returned.
            out.flush();
            return {2, LineError(line, error.what())};
        }
        out.flush();
        if (_target.QuitRequested()) break;
    }
    return {0, {}};
}

} // namespace Quillfen::Runner
