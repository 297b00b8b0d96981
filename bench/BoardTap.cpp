// One candidate tap on the board in play, from the candidate's tap handler to the durable save of
// the mission record and the upload hand-off, beside the bare durable write of the same record's
// bytes (write and flush to disk) and the storage's own durable save of it, in the same run. And
// the heap allocations of a tap with the frame after it, of the save the tap makes, and of an idle
// frame of the board (counting allocator: "allocs/op").
#include "engine/Button.h"
#include "support/BoardInPlay.h"
#include "support/CountingAllocator.h"
#include "storage/LocalStorageKeys.h"
#include "storage/StorageWriter.h"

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

// A wrong tap and a take-back in turn, each with the frame after it: the heap allocations of one
// such tap, all included (the save's share is counted by the benchmark below as well).
void BM_TapAndItsFrameAllocations(benchmark::State& state) {
    Bench::BoardInPlay play;
    if (!play.board) return state.SkipWithError(play.error.c_str());
    const std::int32_t cell = *play.board->Board().Cursor();
    for (int i = 0; i < 120; ++i) Engine::Engine::Instance().Step(1.0f / 60);   // past the first saves
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        PieceItem* candidate = WrongCandidate(*play.board);
        if (!candidate) return state.SkipWithError("no wrong candidate for the selected cell");
        const std::uint64_t before = Bench::AllocationCount();
        candidate->Object().GetComponent<Engine::Button>()->Press();
        Engine::Engine::Instance().Step(1.0f / 60);
        play.board->CellItem(cell)->Object().GetComponent<Engine::Button>()->Press();   // taken back
        Engine::Engine::Instance().Step(1.0f / 60);
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocs/tap"] = static_cast<double>(allocations) / static_cast<double>(2 * state.iterations());
}
BENCHMARK(BM_TapAndItsFrameAllocations)->Iterations(2000);

// The save a tap makes: the mission record turned into its text, the cloud copy and the writer's
// hand-off.
void BM_SaveOfATapAllocations(benchmark::State& state) {
    Bench::BoardInPlay play;
    if (!play.board) return state.SkipWithError(play.error.c_str());
    const MissionStoData record = MissionManager::Instance().Data();
    Bench::AllocationCounter allocations;
    for (auto _ : state) StorageHelper::Save("Question", record);
    allocations.Report(state);
}
BENCHMARK(BM_SaveOfATapAllocations)->Iterations(2000);

// The cloud copy of a cache as full as a player's after a save changed one record of it.
void BM_CloudCopyAfterOneSaveAllocations(benchmark::State& state) {
    Bench::BoardInPlay play;
    if (!play.board) return state.SkipWithError(play.error.c_str());
    MissionStoData record = MissionManager::Instance().Data();
    // A cache as full as a player's: a record's text under every key.
    for (const auto& key : LocalStorageKeys::All()) StorageHelper::Save(std::string(key), record);
    StorageWriter::Drain();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        record.WrongPlacedNum ^= 1;
        StorageHelper::Save("Question", record);
        const std::uint64_t before = Bench::AllocationCount();
        benchmark::DoNotOptimize(StorageHelper::GetCacheDataJson());
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["allocs/copy"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetLabel(std::to_string(StorageHelper::Cache().size()) + " records, " +
                   std::to_string(StorageHelper::GetCacheDataJson().size()) + " bytes");
}
BENCHMARK(BM_CloudCopyAfterOneSaveAllocations)->Iterations(2000);

// An idle frame of the board: nothing moves, nothing is saved.
void BM_IdleBoardFrameAllocations(benchmark::State& state) {
    Bench::BoardInPlay play;
    if (!play.board) return state.SkipWithError(play.error.c_str());
    for (int i = 0; i < 120; ++i) Engine::Engine::Instance().Step(1.0f / 60);
    StorageWriter::Drain();   // the writer thread's allocations for the opening's saves are not the frame's
    Bench::AllocationCounter allocations;
    for (auto _ : state) Engine::Engine::Instance().Step(1.0f / 60);
    allocations.Report(state);
}
BENCHMARK(BM_IdleBoardFrameAllocations)->Iterations(240);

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
