/*
 * Turns the argument list into an options record, or into an error text for the first argument
 * that does not fit. Values are checked while they are read, and defaults that depend on other
 * options are filled in after the last argument. The usage text is kept here too, next to the
 * options it describes.
 */
#include "runner/CommandLine.h"

#include "engine/WallClock.h"
#include "runner/ParseNumber.h"
#include "runner/RunBounds.h"

#include <cstdio>

namespace Quillfen::Runner {

// Reads a time such as 2026-12-23T09:30:00. The result is written to out before the last check, so
// out may be filled even when the answer is false.
bool ParseLocalTime(const std::string& text, Engine::LocalDateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c catches trailing text: a clean time converts 6 items, while one with a letter
    // after it converts 7 and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    // The length test insists on leading zeros: 2026-1-2T3:4:5 also converts 6 items but has only
    // 14 characters.
    if (text.size() != 19 || y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
    out = {y, mo, d, h, mi, s};
    // Reject days the month does not have (2026-02-30): the round trip moves them.
    const Engine::LocalDateTime back = Engine::DateTimeFromTicks(Engine::TicksFromDateTime(out));
    return back.month == mo && back.day == d;
}

// Each option overwrites what an earlier one set, so the last of a repeated option wins.
ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i forward, so the loop does not read the value as an option. The next word is
        // taken as it is, even with a leading dash, which lets "--script -" work; false means the
        // list has ended.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still gives an error
            // and not the help.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
            o.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v) || v.empty()) return {std::nullopt, "--resources needs a folder"};
            o.resourcesDir = v;
        } else if (arg == "--seed") {
            std::uint32_t seed;
            if (!value(v) || !ParseNumber(v, seed)) return {std::nullopt, "--seed needs a whole number from 0 to 4294967295"};
            o.seed = seed;
        } else if (arg == "--now") {
            Engine::LocalDateTime dt;
            if (!value(v) || !ParseLocalTime(v, dt)) return {std::nullopt, "--now needs a local time like 2026-12-23T09:30:00"};
            // The text itself is kept; the parsed time served only to check it.
            o.now = v;
        } else if (arg == "--dt") {
            float dt;
            // The message spells out its limits, so a change to the RunBounds frame seconds needs
            // an edit here and in the usage text.
            if (!value(v) || !ParseNumberIn(v, RunBounds::MinFrameSeconds, RunBounds::MaxFrameSeconds, dt))
                return {std::nullopt, "--dt needs seconds from 0.0001 to 1"};
            o.dt = dt;
        } else if (arg == "--frames") {
            long frames;
            if (!value(v) || !ParseNumberIn(v, 0L, RunBounds::MaxFrames, frames))
                return {std::nullopt, "--frames needs a count from 0 to " + std::to_string(RunBounds::MaxFrames)};
            o.frames = frames;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return {std::nullopt, "--script needs a file or -"};
            o.script = v;
        } else if (arg == "--host") {
            if (!value(v) || (v != "none" && v != "local" && v != "sim"))
                return {std::nullopt, "--host needs none, local or sim"};
            // Both names mean the same host, so code reading the options has to know only "none"
            // and "local".
            o.host = v == "sim" ? "local" : v;
        } else {
            return {std::nullopt, "unknown option " + arg};
        }
    }
    // Decided after the loop because --headless may come after other options; an empty host means
    // that --host was not given. With no arguments at all the host is "local".
    if (o.host.empty()) o.host = o.headless ? "none" : "local";
    return {o, {}};
}

// Printed to standard output for --help and to standard error after a bad argument. The limits and
// defaults in it are plain text and have to be kept in step with the parser by hand.
std::string CommandLine::Usage() {
    return "Usage: quillfen [--headless] [--data-dir DIR] [--resources DIR] [--seed N] [--now YYYY-MM-DDTHH:MM:SS]\n"
           "                [--dt SECONDS] [--frames N] [--script FILE|-] [--host none|local|sim] [--help] [--version]\n"
           "\n"
           "  --headless     no window and no sound device; frames run as fast as they can\n"
           "  --data-dir     folder of the player's records (default $XDG_DATA_HOME/quillfen)\n"
           "  --resources    a folder searched before the shipped resources\n"
           "  --seed         seed of the random generator\n"
           "  --now          start the wall clock at this local time; it then moves only with frames\n"
           "  --dt           seconds a headless frame lasts, 0.0001 to 1 (default 1/60)\n"
           "  --frames       run this many frames (at most 10000000) and exit (without a script)\n"
           "  --script       run the automation commands of FILE, or of standard input with -\n"
           "  --host         local (a window's default): a host inside the game answers, keeping its coin\n"
           "                 wallet and cloud copy in the data folder; sim is the same; none (headless\n"
           "                 default): requests to the host are only logged\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n";
}

} // namespace Quillfen::Runner
