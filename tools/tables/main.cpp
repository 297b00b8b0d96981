// quillfen-tables check DIR: validates the eight data tables in DIR against the idiom list and
// exits 1 with one line per fault (table, row, reason), 0 when the tables can ship.
#include "IdiomList.h"
#include "ReadingList.h"
#include "TableChecker.h"

#include <chrono>
#include <iostream>
#include <string>

using namespace Quillfen::Content;

#ifndef QUILLFEN_DEFAULT_IDIOMS
// Must stay a string literal when overridden at build time, because Usage() joins it to its
// neighbours by literal concatenation. A relative path resolves against the working directory.
#define QUILLFEN_DEFAULT_IDIOMS "tools/idioms.txt"
#endif
#ifndef QUILLFEN_DEFAULT_READINGS
#define QUILLFEN_DEFAULT_READINGS "tools/readings.txt"
#endif

namespace {

// Returns 2 so that callers can tell a bad command line from failed checks, which exit with 1.
int Usage() {
    std::cerr << "usage: quillfen-tables check DIR [--idioms FILE] [--readings FILE]\n"
                 "  checks DIR/TableQuestionMain.json, TableQuestionAlt, TableUpgrade, TableBeauty, TableGlobal\n"
                 "  TableHelp, TableIdiomMeaning and TableQuestionDaily; the idiom list defaults to " QUILLFEN_DEFAULT_IDIOMS ",\n"
                 "  the character readings to " QUILLFEN_DEFAULT_READINGS "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is never turned into a string when it is absent.
    if (argc < 3 || std::string(argv[1]) != "check") return Usage();
    const std::filesystem::path dir = argv[2];
    std::filesystem::path idiomsPath = QUILLFEN_DEFAULT_IDIOMS;
    std::filesystem::path readingsPath = QUILLFEN_DEFAULT_READINGS;
    for (int i = 3; i < argc; ++i) {
        // With argc 5 and the option at i = 3, argv[4] is taken as its value and the loop ends. An
        // option in last place has no value and falls through to Usage(). If an option is
        // repeated, the last one wins.
        if (std::string(argv[i]) == "--idioms" && i + 1 < argc) {
            idiomsPath = argv[++i];
        } else if (std::string(argv[i]) == "--readings" && i + 1 < argc) {
            readingsPath = argv[++i];
        } else {
            return Usage();
        }
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<IdiomListProblem> problems;
    const IdiomList idioms = IdiomList::Load(idiomsPath, problems);
    for (const auto& p : problems) {
        std::cerr << idiomsPath.string() << ":" << p.line << ": " << p.reason << "\n";
    }
    // Kept apart from the idiom problems so that each line is printed with the path of its own
    // file; the two are merged afterwards for the total.
    std::vector<IdiomListProblem> readingProblems;
    const ReadingList readings = ReadingList::Load(readingsPath, readingProblems);
    for (const auto& p : readingProblems) {
        std::cerr << readingsPath.string() << ":" << p.line << ": " << p.reason << "\n";
    }
    problems.insert(problems.end(), readingProblems.begin(), readingProblems.end());
    // Runs even when a list had problems, so one run reports both kinds.
    const auto faults = TableChecker(idioms, &readings).CheckDirectory(dir);
    for (const auto& fault : faults) {
        std::cerr << FormatFault(fault) << "\n";
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // List problems alone fail the run: 2 of them with 0 table faults print a total of 2 and exit
    // 1.
    if (!problems.empty() || !faults.empty()) {
        std::cerr << "quillfen-tables: " << faults.size() + problems.size() << " fault(s) in " << dir.string() << "\n";
        return 1;
    }
    std::cout << "quillfen-tables: the eight tables in " << dir.string() << " are sound (" << idioms.Size()
              << " idioms, " << ms << " ms)\n";
    return 0;
}
