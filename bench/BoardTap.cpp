// One candidate tap on the board in play, from the candidate's tap handler to the durable save of
// the mission record and the upload hand-off, beside the bare durable write of the same record's
// bytes (write and flush to disk) and the storage's own durable save of it, in the same run.
#include "engine/Button.h"
#include "support/BoardInPlay.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace Quillfen;

// A candidate wrong for the selected cell: its tap always puts down and saves, never wins.
PieceItem* WrongCandidate(const GameUI& board) {
    const std::optional<std::int32_t> cursor = board.Board().Cursor();
    if (!cursor) return nullptr;
    const BoardPiece& cell = board.Board().Cells()[*cursor];
    for (const BoardPiece& c : board.Board().Tray())
        if (c.Shown && c.TargetWordStr != cell.TargetWordStr) return board.CandidateItem(c.TargetIndex);
    return nullptr;
}

void BM_CandidateTapToTheDurableSaveAndUpload(benchmark::State& state) {
    Bench::BoardInPlay play;
    if (!play.board) return state.SkipWithError(play.error.c_str());
    const std::int32_t cell = *play.board->Board().Cursor();
    for (auto _ : state) {
        PieceItem* candidate = WrongCandidate(*play.board);
        if (!candidate) return state.SkipWithError("no wrong candidate for the selected cell");
        candidate->Object().GetComponent<Engine::Button>()->Press();
        state.PauseTiming();
        play.board->CellItem(cell)->Object().GetComponent<Engine::Button>()->Press();   // taken back
        Engine::Engine::Instance().Step(0);
        state.ResumeTiming();
    }
    state.counters["uploads"] = play.cloud->uploads;
    state.SetLabel(std::to_string(nlohmann::ordered_json(MissionManager::Instance().Data()).dump().size()) +
                   " bytes");
}
BENCHMARK(BM_CandidateTapToTheDurableSaveAndUpload)->UseRealTime();

// The record as one tap leaves it: one cell filled.
MissionStoData TappedRecord() {
    Bench::BoardInPlay play;
    MissionStoData record = MissionManager::Instance().Data();
    record.AnswerStateDict["0"] = 1;
    return record;
}

void BM_StorageDurableSaveOfTheSameRecord(benchmark::State& state) {
    const MissionStoData record = TappedRecord();
    for (auto _ : state) StorageHelper::Save("Question", record);
}
BENCHMARK(BM_StorageDurableSaveOfTheSameRecord)->UseRealTime();

void BM_BareDurableWriteOfTheSameRecordBaseline(benchmark::State& state) {
    const std::string bytes = nlohmann::ordered_json(TappedRecord()).dump();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quillfen-bench-board" / "bare";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            if (fd >= 0) ::close(fd);
            return state.SkipWithError("cannot write");
        }
        ::close(fd);
    }
}
BENCHMARK(BM_BareDurableWriteOfTheSameRecordBaseline)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
