// The main question table at the shipped 300 boards and at 30,000 boards made by the level
// generator: loading it (read, parse, typed rows, index), and the heap it then holds per row
// ("held B/row", next to the file's own "file B/row"), beside a bare simdjson parse of the same
// bytes in the same run. The whole headless boot at both sizes is measured by tools/measure.py.
#include "data/QuestionMainTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "engine/EngineLog.h"
#include "engine/Resources.h"

#include "IdiomList.h"
#include "LevelGenerator.h"
#include "QuestionTable.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace Quillfen;

namespace {

// A resources folder holding only the main question table of `boards` boards.
struct TableFolder {
    fs::path root;
    std::string text;

    explicit TableFolder(int boards) {
        root = fs::temp_directory_path() / ("quillfen-bench-scale-" + std::to_string(boards));
        fs::create_directories(root / "TableDatas");
        if (boards == 300) {
            std::ifstream in(fs::path(QUILLFEN_SOURCE_RESOURCES) / "TableDatas" / "TableQuestionMain.json", std::ios::binary);
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
        } else {
            std::vector<Content::IdiomListProblem> problems;
            const Content::IdiomList idioms = Content::IdiomList::Load(QUILLFEN_IDIOMS_FILE, problems);
            if (!problems.empty()) throw std::runtime_error("the idiom list does not parse");
            Content::LevelGenerator generator(idioms, 20240607);   // the shipped tables' seed
            text = Content::QuestionTable::Write(generator.MakeMainTable(boards));
        }
        std::ofstream(root / "TableDatas" / "TableQuestionMain.json", std::ios::binary) << text;
    }
    ~TableFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const TableFolder& Folder(int boards) {
    static const TableFolder shipped(300);
    static const TableFolder big(30000);
    return boards == 300 ? shipped : big;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void Unload() {
    TableManager::ResetForTest();
    TableHelper::InitTableConfigs();
}

void BM_LoadQuestionTable(benchmark::State& state) {
    const TableFolder& folder = Folder(static_cast<int>(state.range(0)));
    Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
    Engine::Resources::SetRoots({folder.root});
    std::size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();   // freeing the last run's rows is not part of a load
        Unload();
        const std::size_t before = HeapInUse();
        state.ResumeTiming();
        TableManager::LoadTableSync<QuestionMainTableDataItem>();
        state.PauseTiming();
        held = HeapInUse() - before;
        state.ResumeTiming();
    }
    if (!TableManager::IsTableLoaded<QuestionMainTableDataItem>()) return state.SkipWithError("the table did not load");
    const auto rows = static_cast<double>(TableManager::GetTableDict<QuestionMainTableDataItem>().Count());
    state.counters["rows"] = rows;
    state.counters["held B/row"] = static_cast<double>(held) / rows;
    state.counters["file B/row"] = static_cast<double>(folder.text.size()) / rows;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(folder.text.size()));
}
BENCHMARK(BM_LoadQuestionTable)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Baseline: simdjson's DOM parse of the same bytes, already in memory, with a parser made anew as a
// boot makes it; no rows.
void BM_BareDomParseBaseline(benchmark::State& state) {
    const TableFolder& folder = Folder(static_cast<int>(state.range(0)));
    const simdjson::padded_string text(folder.text);
    for (auto _ : state) {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) return state.SkipWithError("not JSON");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(folder.text.size()));
}
BENCHMARK(BM_BareDomParseBaseline)->Arg(300)->Arg(30000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
