// A program playing the real binary through a pipe: it asks for a dump, reads the answer and
// picks the next tap, as the driver's `--script -` allows. Shared by the end-to-end tests.
#pragma once

#include "support/BoardDump.h"
#include "support/Process.h"

#include <string>
#include <vector>

namespace Quillfen::Test {

class PipePlayer {
public:
    explicit PipePlayer(const std::vector<std::string>& args);
    // The binary started by another program, as valgrind starts it: program then its arguments.
    PipePlayer(const std::string& program, const std::vector<std::string>& args);

    void Send(const std::string& lines);
    // The answer of a dump command, read up to the one-line `dump store` sent behind it.
    std::string Ask(const std::string& dump);
    Board Look() { return ParseLastBoard(Ask("dump board")); }
    std::string Screens() { return Ask("dump screens"); }
    // Fills every blank with its right candidate, as the cursor asks for them; the taps it made.
    int PlayToTheEnd();
    // One wrong candidate into the cursor's cell, taken back again.
    void PlaceOneWrong();
    ProcessResult Finish();
    void Kill(int signal) const { _game.Kill(signal); }
    int Pid() const { return _game.Pid(); }
    // The end of a run told to end otherwise (a signal): its input stays open until it ended.
    ProcessResult AwaitExit() { return _game.AwaitExit(); }

private:
    PipedProcess _game;
};

} // namespace Quillfen::Test
