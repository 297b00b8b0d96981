// The one-fill proof and the other board rules over 10,000 generated boards of every band, the
// work the checker and the generator repeat; throughput is boards per second (items_per_second).
#include "BoardRules.h"
#include "BoardWords.h"
#include "IdiomList.h"
#include "LevelBands.h"
#include "LevelGenerator.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

using namespace Quillfen::Content;

namespace {

// Builds one fixed set of generated boards and times two entry points of the board rules over the
// whole set. The idiom list feeds both the generator and the rules, so boards and checks agree on
// the same idioms. List and boards are function-local statics, made on first use and then shared.
// Both benchmarks fetch them before their timing loop, so parsing and generation stay out of the
// measured time.
constexpr size_t kBoards = 10000;

struct Board {
    std::vector<BoardCell> cells;
    std::vector<BoardWord> words;
    std::vector<int> blanks;
    BoardLimits limits;
};

const IdiomList& Idioms() {
    static const IdiomList list = [] {
        // A single reported problem becomes an exception, so nothing is measured against a partly
        // parsed list.
        std::vector<IdiomListProblem> problems;
        IdiomList parsed = IdiomList::Load(QUILLFEN_IDIOMS_FILE, problems);
        if (!problems.empty()) throw std::runtime_error("the idiom list does not parse");
        return parsed;
    }();
    return list;
}

const std::vector<Board>& Boards() {
    static const std::vector<Board> boards = [] {
        std::vector<Board> out;
        // Seeds count up from 1, so each run asks for the same tables. If every table holds 300
        // rows, seeds 1 to 33 give 9,900 boards and seed 34 the last 100.
        for (uint32_t seed = 1; out.size() < kBoards; ++seed) {
            LevelGenerator generator(Idioms(), seed);
            for (const QuestionRow& row : generator.MakeMainTable(300)) {
                Board b;
                for (size_t c = 0; c < row.Word.size(); ++c) b.cells.push_back({row.Posx[c], row.Posy[c], row.Word[c]});
                b.words = BoardWords::Find(b.cells);
                b.blanks = row.Answer;
                b.limits = LevelBands::ForLevel(row.Id);
                out.push_back(std::move(b));
                // Leaves only the row loop; the seed loop then ends by its own size condition.
                if (out.size() == kBoards) break;
            }
        }
        return out;
    }();
    return boards;
}

void BM_OneFillProof(benchmark::State& state) {
    const BoardRules rules(Idioms());
    const auto& boards = Boards();
    for (auto _ : state) {
        for (const Board& b : boards) benchmark::DoNotOptimize(rules.SecondFill(b.cells, b.words, b.blanks));
    }
    // One iteration covers the whole set: 3 iterations count as 30,000 boards.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * boards.size()));
}
BENCHMARK(BM_OneFillProof)->Unit(benchmark::kMillisecond);

void BM_AllBoardRules(benchmark::State& state) {
    const BoardRules rules(Idioms());
    const auto& boards = Boards();
    for (auto _ : state) {
        for (const Board& b : boards) benchmark::DoNotOptimize(rules.Check(b.cells, b.words, b.blanks, b.limits));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * boards.size()));
}
BENCHMARK(BM_AllBoardRules)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
