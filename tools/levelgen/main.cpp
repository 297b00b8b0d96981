// quillfen-levelgen: writes the main and the alternative question tables from the idiom list, the
// daily table (from a seed of its own) when asked, and the meaning table of the idioms they spell. The same seed and list always give the same files,
// byte for byte.
#include "IdiomList.h"
#include "LevelGenerator.h"
#include "QuestionTable.h"
#include "ReadingList.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

using namespace Quillfen::Content;

namespace {

// Returns the exit code 2 so that a caller can print the help and leave in one statement; 1 is
// kept for bad lists, failed generation and failed writes.
int Usage() {
    std::cerr << "usage: quillfen-levelgen --idioms FILE --out DIR [--readings FILE] [--seed N] [--main N] [--alt N]\n"
                 "                         [--daily N --daily-seed N]\n"
                 "  writes DIR/TableQuestionMain.json (rows 1..main), DIR/TableQuestionAlt.json (rows 1..alt),\n"
                 "  DIR/TableQuestionDaily.json (rows 1..daily, with --daily) and DIR/TableIdiomMeaning.json\n"
                 "  (a meaning and a reading for every idiom they spell);\n"
                 "  the character readings default to readings.txt beside the idiom list\n";
    return 2;
}

// Binary mode keeps line ends as they are in `text`, so the bytes don't differ on Windows. When
// the file can't be opened, the stream is already in a failed state, the write does nothing and
// the result is false.
bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path idiomsPath;
    std::filesystem::path outDir;
    std::filesystem::path readingsPath;
    unsigned long seed = 1;
    long mainCount = 300;
    long altCount = 80;
    long dailyCount = 0;
    unsigned long dailySeed = 0;
    bool dailySeedGiven = false;
    // Options come in pairs: `i` stands on the name and the `++i` below takes its value. A name at
    // the very end has no value and leads to the usage text, as does an unknown name.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        // Stays null for the path options, so the check after the chain concerns only numbers.
        char* end = nullptr;
        if (arg == "--idioms") {
            idiomsPath = value;
        } else if (arg == "--readings") {
            readingsPath = value;
        } else if (arg == "--out") {
            outDir = value;
        } else if (arg == "--seed") {
            seed = std::strtoul(value.c_str(), &end, 10);
        } else if (arg == "--main") {
            mainCount = std::strtol(value.c_str(), &end, 10);
        } else if (arg == "--alt") {
            altCount = std::strtol(value.c_str(), &end, 10);
        } else if (arg == "--daily") {
            dailyCount = std::strtol(value.c_str(), &end, 10);
        } else if (arg == "--daily-seed") {
            dailySeed = std::strtoul(value.c_str(), &end, 10);
            // A seed of 0 is a legal choice, so the value alone can't show whether the option was
            // given.
            dailySeedGiven = true;
        } else {
            return Usage();
        }
        // The number must use up the whole value: "12x" leaves `end` on the "x" and is refused.
        if (end && *end != '\0') return Usage();
    }
    // The daily boards come from a seed of their own, so that they never change the levels' boards.
    if (idiomsPath.empty() || outDir.empty() || mainCount < 0 || altCount < 0 || dailyCount < 0
        || (dailyCount > 0 && !dailySeedGiven))
        return Usage();

    std::vector<IdiomListProblem> problems;
    const IdiomList idioms = IdiomList::Load(idiomsPath, problems);
    for (const auto& p : problems) {
        std::cerr << idiomsPath.string() << ":" << p.line << ": " << p.reason << "\n";
    }
    // For "data/idioms.txt" this gives "data/readings.txt"; a bare "idioms.txt" has an empty
    // parent, which gives "readings.txt" in the working directory.
    if (readingsPath.empty()) readingsPath = idiomsPath.parent_path() / "readings.txt";
    std::vector<IdiomListProblem> readingProblems;
    const ReadingList readings = ReadingList::Load(readingsPath, readingProblems);
    for (const auto& p : readingProblems) {
        std::cerr << readingsPath.string() << ":" << p.line << ": " << p.reason << "\n";
    }
    // Tested only after both lists are loaded and their problems printed, so one run shows the
    // faults of both. Nothing has been written at this point.
    if (!problems.empty() || !readingProblems.empty()) return 1;

    const auto start = std::chrono::steady_clock::now();
    // One generator serves the main and then the alternative table, so its statistics further down
    // cover both together.
    LevelGenerator generator(idioms, static_cast<uint32_t>(seed));
    std::vector<QuestionRow> mainRows;
    std::vector<QuestionRow> altRows;
    std::vector<QuestionRow> dailyRows;
    LevelGenerator dailyGenerator(idioms, static_cast<uint32_t>(dailySeed));
    // All three tables are built in memory before the first file is opened, so an exception here
    // leaves the output directory as it was.
    try {
        mainRows = generator.MakeMainTable(static_cast<int>(mainCount));
        altRows = generator.MakeAltTable(static_cast<int>(altCount));
        dailyRows = dailyGenerator.MakeDailyTable(static_cast<int>(dailyCount));
    } catch (const std::exception& e) {
        std::cerr << "quillfen-levelgen: " << e.what() << "\n";
        return 1;
    }
    // Covers generation alone, without loading or writing. The time goes to the error stream and
    // never into a table, which would break the promise of identical files.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<std::string> missing;
    std::vector<std::string> unread;
    // Takes the rows of all three tables at once, since they share one meaning file. Idioms
    // without a meaning and characters without a reading are gathered in `missing` and `unread`
    // and reported at the end.
    const std::vector<MeaningRow> meanings =
        QuestionTable::MeaningsOf({&mainRows, &altRows, &dailyRows}, idioms, readings, missing, unread);
    std::filesystem::create_directories(outDir);
    // The chain stops at the first write that fails, and files written before it stay. Without
    // `--daily` the daily file is not touched, so one from an earlier run remains.
    if (!WriteFile(outDir / "TableQuestionMain.json", QuestionTable::Write(mainRows))
        || !WriteFile(outDir / "TableQuestionAlt.json", QuestionTable::Write(altRows))
        || (dailyCount > 0 && !WriteFile(outDir / "TableQuestionDaily.json", QuestionTable::Write(dailyRows)))
        || !WriteFile(outDir / "TableIdiomMeaning.json", QuestionTable::WriteMeanings(meanings))) {
        std::cerr << "quillfen-levelgen: cannot write into " << outDir.string() << "\n";
        return 1;
    }
    std::cerr << "quillfen-levelgen: " << mainRows.size() << " main, " << altRows.size() << " alternative and "
              << dailyRows.size() << " daily boards in " << seconds << " s (seed " << seed;
    if (dailyCount > 0) std::cerr << ", daily seed " << dailySeed;
    std::cerr << ")\n";
    const GenerationStats& stats = generator.Stats();
    std::cerr << "quillfen-levelgen: " << stats.rejected << " built boards rejected:";
    // `r` is both the rule's enum value and its index in `byRule`, so the rules must be numbered
    // from 0 without gaps up to `kBoardRuleCount`.
    for (size_t r = 0; r < kBoardRuleCount; ++r) {
        std::cerr << (r ? ", " : " ") << BoardRules::Name(static_cast<BoardRule>(r)) << " " << stats.byRule[r];
    }
    std::cerr << "\n";
    std::cerr << "quillfen-levelgen: " << stats.decoys << " decoys beside the boards, " << stats.shortOfDecoys
              << " board(s) given fewer than their level asks\n";
    // The daily boards have their own generator and so their own counts, which the lines above
    // leave out.
    if (dailyCount > 0) {
        const GenerationStats& daily = dailyGenerator.Stats();
        std::cerr << "quillfen-levelgen: the daily boards: " << daily.rejected << " built boards rejected, "
                  << daily.decoys << " decoys, " << daily.shortOfDecoys << " board(s) given fewer than asked\n";
    }
    if (!missing.empty()) {
        // The boards stand as they are; the checker refuses them until the list gives the meanings.
        std::cerr << "quillfen-levelgen: " << missing.size() << " idiom(s) on the boards have no meaning in "
                  << idiomsPath.string() << ":";
        for (const std::string& text : missing) std::cerr << " " << text;
        std::cerr << "\n";
    }
    if (!unread.empty()) {
        std::cerr << "quillfen-levelgen: " << unread.size() << " character(s) on the boards have no reading in "
                  << readingsPath.string() << " (run tools/readings/make_readings.mjs):";
        for (const std::string& text : unread) std::cerr << " " << text;
        std::cerr << "\n";
    }
    // Missing meanings or readings still end in success, so a script that needs complete tables
    // can't rely on this code and has to run the checker.
    return 0;
}
