// Loading the seven data tables, with a 10,000-board question table, beside a bare JSON parse of the
// same bytes in the same run. Throughput is table text per second (bytes_per_second).
#include "data/BeautyTableDataItem.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/IdiomMeaningTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/Resources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Quillfen;

namespace {

// Row count of the generated main table and also its highest Id, since Ids run from 1 without
// gaps; the load benchmark relies on both.
constexpr int kMainQuestions = 10000;
// TableQuestionMain has to stay first: the typed-rows benchmark takes texts[0] as the main table.
// The order also fixes the generated bytes, because both question tables draw in turn from one
// random generator.
const char* const kTables[] = {"TableQuestionMain", "TableQuestionAlt", "TableUpgrade",
                               "TableBeauty",       "TableGlobal",      "TableHelp",
                               "TableIdiomMeaning"};

// Encodes a code point in the three-byte UTF-8 form, which is right only for 0x800 to 0xFFFF; the
// caller stays within 0x4E00 to 0x9FA5. For example, 0x4E00 becomes E4 B8 80: the top 4 bits, then
// two groups of 6.
std::string Utf8(std::uint32_t cp) {
    std::string s;
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
    return s;
}

// Boards shaped like the shipped ones: 3 or 4 idioms, 10 to 13 cells, 3 to 5 blanks.
std::string QuestionTable(int rows, std::mt19937& rng) {
    // Both ends are included, so pick(3, 4) gives 3 or 4. Each call advances the shared generator,
    // so adding, dropping or moving a draw changes all the text generated after it.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto hanzi = [&] { return Utf8(static_cast<std::uint32_t>(pick(0x4E00, 0x9FA5))); };
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    for (int id = 1; id <= rows; ++id) {
        QuestionMainTableDataItem q;
        q.Id = id;
        const int idioms = pick(3, 4);
        for (int i = 0; i < idioms; ++i) q.Idiom.push_back(hanzi() + hanzi() + hanzi() + hanzi());
        const int cells = pick(10, 13);
        for (int c = 0; c < cells; ++c) {
            q.Posx.push_back(pick(0, 8));
            q.Posy.push_back(pick(0, 8));
            q.Word.push_back(hanzi());
        }
        const int blanks = pick(3, 5);
        // Blanks are the even cell indexes from 0. With the most blanks, 5, they are 0, 2, 4, 6
        // and 8, which still fit the smallest board of 10 cells.
        for (int b = 0; b < blanks; ++b) q.Answer.push_back(b * 2);
        table.push_back(q);
    }
    return table.dump();
}

// Builds one table's JSON text by name; a name that matches no branch gets the help rows. Only
// TableQuestionAlt draws from rng, the other tables being the same whatever the seed.
std::string SmallTables(const std::string& name, std::mt19937& rng) {
    nlohmann::ordered_json table = nlohmann::ordered_json::array();
    if (name == "TableQuestionAlt") return QuestionTable(80, rng);
    if (name == "TableUpgrade") {
        // Sixty rows in three groups of 20: Id 20 gives group 1 and position 19, Id 21 gives group
        // 2 and position 0. The last field is the position times 7, so it runs from 0 to 133 in
        // each group.
        for (int id = 1; id <= 60; ++id)
            table.push_back(UpgradeTableDataItem{{id}, (id - 1) / 20 + 1, "官阶名称", "rank_" + std::to_string(id),
                                                 (id - 1) % 20, (id - 1) % 20 * 7});
    } else if (name == "TableBeauty") {
        // Ids start at 0 here, while the other generated tables start at 1.
        for (int id = 0; id < 20; ++id)
            table.push_back(BeautyTableDataItem{{id}, "佳人", "beauty_" + std::to_string(id),
                                                {"今日的雨下得正好。", "茶还热着。"}, "江南书香人家的女儿。", 100, 500});
    } else if (name == "TableGlobal") {
        const char* keys[] = {"power_default_num",       "power_recovery_time", "power_recovery_num",
                              "power_recovery_limit",    "power_consume_num_stage", "power_video_num",
                              "game_alter_wrong_anwser_num"};
        int id = 0;
        for (const char* key : keys) table.push_back(GlobalTableDataItem{{++id}, key, "说明", "30"});
    } else if (name == "TableIdiomMeaning") {
        // As many as the shipped boards name.
        for (int id = 1; id <= 1600; ++id)
            table.push_back(IdiomMeaningTableDataItem{{id}, "一心一意", "心思专一，没有别的念头", "yī xīn yī yì"});
    } else {
        for (int id = 1; id <= 5; ++id) table.push_back(HelpTableDataItem{{id}, "体力说明", "每闯过一关都要消耗体力。"});
    }
    return table.dump();
}

// The seven table files in a temporary folder, made once for the whole run.
struct TableFiles {
    fs::path root;
    std::vector<std::string> texts;
    // Sum of the sizes of all seven texts, the amount of work one iteration reports when it goes
    // through every table.
    std::int64_t bytes = 0;

    TableFiles() {
        root = fs::temp_directory_path() / "quillfen-bench-tables";
        fs::create_directories(root / "TableDatas");
        // A fixed seed gives each run with the same build the same boards, so timings can be
        // compared between runs.
        std::mt19937 rng(20240607);
        for (const char* name : kTables) {
            std::string text = std::string(name) == "TableQuestionMain" ? QuestionTable(kMainQuestions, rng)
                                                                        : SmallTables(name, rng);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before a benchmark can read it. The same text is kept in memory for the
            // parse-only benchmarks.
            std::ofstream(root / "TableDatas" / (std::string(name) + ".json"), std::ios::binary) << text;
            bytes += static_cast<std::int64_t>(text.size());
            texts.push_back(std::move(text));
        }
    }
    ~TableFiles() {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, as an exception
        // leaving a destructor would end the program.
        fs::remove_all(root, ec);
    }
};

const TableFiles& Files() {
    // Built on the first call and destroyed at program exit, so the folder outlasts every
    // benchmark. Callers fetch it before their timed loop, which keeps generating and writing the
    // files out of the measurements.
    static const TableFiles files;
    return files;
}

void Unload() {
    TableManager::ResetForTest();
    TableHelper::InitTableConfigs();
}

void LoadSixTables() { TableHelper::LoadAllTablesSync(); }

// Ours: read the seven files through Resources, parse, type every row and index it by Id.
void BM_LoadSixTables(benchmark::State& state) {
    const TableFiles& files = Files();
    Engine::Resources::SetRoots({files.root});
    Unload();
    LoadSixTables();
    // An untimed load first proves that the files are found and give all 10000 rows; otherwise a
    // load that fails quickly would be measured as a fast one.
    if (TableManager::GetTableDict<QuestionMainTableDataItem>().Count() != kMainQuestions)
        throw std::runtime_error("the question table did not load");
    for (auto _ : state) {
        state.PauseTiming();   // freeing the last run's rows is not part of a load
        Unload();
        state.ResumeTiming();
        LoadSixTables();
        // Looks up the last row by its Id, 10000, so the timed work includes one use of the
        // finished index.
        benchmark::DoNotOptimize(TableManager::GetTableItem<QuestionMainTableDataItem>(kMainQuestions));
    }
    // Counts the text of all seven tables per iteration, as the parse-only baseline does, so the
    // two throughputs can be set side by side.
    state.SetBytesProcessed(state.iterations() * files.bytes);
    // The rows are still there after the loop because each iteration unloads at its start and ends
    // with a load.
    state.counters["rows"] = static_cast<double>(TableManager::GetTableDict<QuestionMainTableDataItem>().Count());
}
BENCHMARK(BM_LoadSixTables)->Unit(benchmark::kMillisecond);

// Baseline: nlohmann parsing the same bytes, already in memory, into its own tree; no rows made.
void BM_NlohmannParseOnly(benchmark::State& state) {
    const TableFiles& files = Files();
    for (auto _ : state) {
        // Each parsed tree is a temporary freed at the end of its statement, so freeing it is part
        // of the time here.
        for (const std::string& text : files.texts) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_NlohmannParseOnly)->Unit(benchmark::kMillisecond);

// For scale: nlohmann parsing into ordered_json and converting to typed rows, as stored records do.
void BM_NlohmannTypedRows(benchmark::State& state) {
    const TableFiles& files = Files();
    for (auto _ : state) {
        // Only the main table is converted, so the bytes reported below are that text's size and
        // not the total of the seven.
        auto rows = nlohmann::ordered_json::parse(files.texts[0]).get<std::vector<QuestionMainTableDataItem>>();
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(files.texts[0].size()));
}
BENCHMARK(BM_NlohmannTypedRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
