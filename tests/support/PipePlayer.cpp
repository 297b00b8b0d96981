/*
 * Plays a running game in turns: send commands, read the dump that answers, choose the next tap
 * from it. The pipe has no end-of-answer mark of its own, so Ask sends a second dump behind the
 * first and reads up to its line.
 */
#include "support/PipePlayer.h"

#include <gtest/gtest.h>

#include <optional>

namespace Quillfen::Test {

PipePlayer::PipePlayer(const std::vector<std::string>& args) : _game(QUILLFEN_BINARY, args) {}

PipePlayer::PipePlayer(const std::string& program, const std::vector<std::string>& args) : _game(program, args) {}

void PipePlayer::Send(const std::string& lines) { _game.Send(lines); }

void PipePlayer::PlaceOneWrong() {
    const Board board = Look();
    ASSERT_NE(board.Cursor(), "none");
    const int cell = std::stoi(board.Cursor());
    const int wrong = board.WrongCandidate(cell);
    // ASSERT leaves only this method, so the caller's test runs on unless it checks for the
    // failure.
    ASSERT_GE(wrong, 0) << board.States();
    Send("tap-candidate " + std::to_string(wrong) + "\nframes 2\ntap-cell " + std::to_string(cell) + "\nframes 2\n");
}

std::string PipePlayer::Ask(const std::string& dump) {
    _game.Send(dump + "\ndump store\n");
    std::string answer;
    while (std::optional<std::string> line = _game.ReadLine()) {
        // The store line is taken off the pipe here, so the next Ask starts at its own answer.
        if (line->starts_with("{")) return answer;
        answer += *line + "\n";
    }
    ADD_FAILURE() << "the game stopped answering " << dump << "; so far:\n" << answer;
    return answer;
}

int PipePlayer::PlayToTheEnd() {
    int taps = 0;
    // Looked at afresh after each tap, since the cursor moves; the cap of 40 ends a game that
    // makes no progress.
    for (Board board = Look(); !board.none && board.Cursor() != "none" && taps < 40; board = Look()) {
        const int cell = std::stoi(board.Cursor());
        const int home = board.RightCandidate(cell);
        EXPECT_GE(home, 0) << "no right candidate for cell " << cell << ": " << board.States();
        if (home < 0) break;
        Send("tap-candidate " + std::to_string(home) + "\n");
        ++taps;
    }
    return taps;
}

ProcessResult PipePlayer::Finish() {
    _game.Send("quit\n");
    return _game.Finish();
}

} // namespace Quillfen::Test
