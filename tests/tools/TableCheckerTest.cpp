/*
 * Runs the table checker over directories of JSON tables and compares the faults it returns by
 * table, row and reason. A typical test fills a scratch directory with the sound fixtures, then
 * replaces, alters or removes a table, so a fault found can be put down to that change. Columns
 * and global parameters are taken from the game's own declarations, which lets those tests follow
 * a change there. The reading list parser is tested by itself at the end.
 */
#include "LevelGenerator.h"
#include "QuestionTable.h"
#include "TableChecker.h"
#include "ToolsTestSupport.h"

#include "data/GlobalParams.h"
#include "data/ShippedTables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>

using namespace Quillfen::Content;
using namespace Quillfen::Content::Testing;

namespace {

// One broken fixture per kind of fault: fixtures/broken/<name>/ holds the one table that is
// broken, laid over the sound tables of fixtures/good/.
struct BrokenCase {
    const char* name;
    const char* table;
    int row;   // 0: a fault of the whole table
    // Part of the message is enough, since it is searched for inside the fault's reason. The table
    // name above carries no ".json"; the test adds it.
    const char* reason;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the struct
// would be shown as raw bytes. It must stay in the namespace of BrokenCase to be found.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c) { return out << c.name; }

class TableCheckerFails : public ::testing::TestWithParam<BrokenCase> {};

// Each fault starts on a new line, so the result can be put straight behind a message. No faults
// give an empty string.
std::string AllFaults(const std::vector<TableFault>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + FormatFault(f);
    return out;
}

}  // namespace

TEST(TableChecker, PassesTheSoundFixtures) {
    // The other tests build on this one: if the untouched fixtures had a fault, it would turn up
    // in their results as well.
    const auto faults = TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(FixturePath("good"));
    EXPECT_TRUE(faults.empty()) << AllFaults(faults);
}

TEST_P(TableCheckerFails, NamingTheTableTheRowAndTheReason) {
    const BrokenCase& c = GetParam();
    ScratchDir dir;
    dir.CopyFrom(FixturePath("good"));
    // Copied second so that the broken table replaces the sound one of the same name. In the other
    // order the directory would be sound again.
    dir.CopyFrom(FixturePath(std::string("broken/") + c.name));
    const auto faults = TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path());
    ASSERT_FALSE(faults.empty());
    bool found = false;
    for (const TableFault& f : faults) {
        // Every fault must name the broken table, not just the expected one. A new fixture
        // therefore has to be made so that its error sets off no fault in another table.
        EXPECT_EQ(f.table, std::string(c.table) + ".json") << AllFaults(faults);
        // Row and reason must match in the same fault. Further faults in that table are allowed,
        // since one error may break several rules.
        found = found || (f.row == c.row && f.reason.find(c.reason) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected row " << c.row << " \"" << c.reason << "\" among:" << AllFaults(faults);
}

// Rows are positions counted from 1, not Ids: beauty_id_off_the_track expects row 2 for the Id 3.
// Where a limit is tested, the message carries the numbers: 12 blanks and 7 decoys make 19
// candidates for 18 places. The name of a case is its fixture directory and, through the last
// argument, part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BrokenFixtures, TableCheckerFails, ::testing::Values(
    BrokenCase{"not_json", "TableHelp", 0, "not valid JSON"},
    BrokenCase{"not_an_array", "TableGlobal", 0, "top level must be an array"},
    BrokenCase{"row_not_an_object", "TableHelp", 5, "must be a JSON object"},
    BrokenCase{"missing_column", "TableQuestionMain", 2, "missing column \"Answer\""},
    BrokenCase{"wrong_type", "TableUpgrade", 2, "column \"Level\" must be a 32-bit integer"},
    BrokenCase{"unknown_column", "TableBeauty", 2, "unknown column \"Desc\""},
    BrokenCase{"integer_out_of_range", "TableQuestionMain", 1, "\"Posx\" must be an array of 32-bit integers"},
    BrokenCase{"duplicate_id", "TableQuestionAlt", 2, "Id 1 is used by row 1 too"},
    BrokenCase{"answer_repeated", "TableQuestionMain", 1, "Answer index 2 appears twice"},
    BrokenCase{"answer_not_a_cell", "TableQuestionMain", 1, "Answer index 7 is not a cell index"},
    BrokenCase{"answer_empty", "TableQuestionMain", 2, "Answer is empty"},
    BrokenCase{"lists_differ", "TableQuestionMain", 1, "one entry per cell"},
    BrokenCase{"two_cells_one_position", "TableQuestionMain", 1, "cells 0 and 7 share the position (4, 5)"},
    BrokenCase{"off_the_board", "TableQuestionMain", 1, "at (9, 3) lies off the board"},
    BrokenCase{"not_one_character", "TableQuestionMain", 1, "Word[5] \"壁壁\" is not a single Han character"},
    BrokenCase{"not_an_idiom", "TableQuestionMain", 1, "\"家徒四美\" across from (2, 3) is not an idiom of the list"},
    BrokenCase{"line_too_long", "TableQuestionMain", 1, "\"家徒四壁行\" across from (2, 3) has 5 characters"},
    BrokenCase{"cell_in_no_idiom", "TableQuestionMain", 1, "cell 7 \"一\" at (0, 8) belongs to no idiom"},
    BrokenCase{"idiom_column_wrong", "TableQuestionMain", 1, "Idiom lists \"一心一意\", which the board does not spell"},
    BrokenCase{"idioms_do_not_cross", "TableQuestionMain", 1, "do not all cross"},
    BrokenCase{"one_idiom_only", "TableQuestionMain", 1, "but this one spells 1"},
    BrokenCase{"more_blanks_than_tray", "TableQuestionMain", 3, "13 blanks, but the tray holds 12"},
    BrokenCase{"decoys_beyond_tray", "TableQuestionMain", 3,
               "12 blanks and 7 decoys, but the tray with decoys holds 18 candidates"},
    BrokenCase{"decoy_second_fill", "TableQuestionMain", 1,
               "with its decoys the tray fills the blanks in more than one way, every line an idiom: "
               "\"一泻千里\" for \"一日千里\""},
    BrokenCase{"decoy_on_board", "TableQuestionMain", 1,
               "Decoy[1] \"湖\" stands on the board (cell 1): a decoy belongs to no cell"},
    BrokenCase{"decoy_not_one_character", "TableQuestionMain", 1, "Decoy[0] \"山水\" is not a single Han character"},
    BrokenCase{"decoy_repeated", "TableQuestionMain", 1, "Decoy[1] \"山\" appears twice"},
    BrokenCase{"decoy_wrong_type", "TableQuestionMain", 1, "column \"Decoy\" must be an array of strings"},
    BrokenCase{"main_ids_with_gap", "TableQuestionMain", 0, "must run 1..2 without gaps"},
    BrokenCase{"alt_id_not_positive", "TableQuestionAlt", 1, "Id must be positive"},
    BrokenCase{"global_key_missing", "TableGlobal", 0, "\"game_alter_wrong_anwser_num\" is missing"},
    BrokenCase{"global_key_twice", "TableGlobal", 9, "\"power_video_num\" is also given by row 6"},
    BrokenCase{"global_not_an_integer", "TableGlobal", 5, "\"3点\" of \"power_consume_num_stage\" is not a decimal integer"},
    BrokenCase{"global_below_minimum", "TableGlobal", 7, "must be at least 1"},
    BrokenCase{"global_unplayable", "TableGlobal", 0, "does not pay for one level"},
    BrokenCase{"global_hint_free", "TableGlobal", 9, "\"game_hint_power_num\" must be at least 1"},
    BrokenCase{"global_hint_above_default_power", "TableGlobal", 0, "a hint (game_hint_power_num) costs more"},
    BrokenCase{"help_text_missing", "TableHelp", 0, "help text 3"},
    BrokenCase{"help_text_empty", "TableHelp", 2, "must not be empty"},
    BrokenCase{"upgrade_type_unknown", "TableUpgrade", 2, "UpgradeType 4 is not a track"},
    BrokenCase{"track_missing", "TableUpgrade", 0, "the house track has no rows"},
    BrokenCase{"track_without_start", "TableUpgrade", 3, "must start with a row of Mission 0"},
    BrokenCase{"level_out_of_place", "TableUpgrade", 7, "Level 3 should be 2"},
    BrokenCase{"mission_not_rising", "TableUpgrade", 7, "Mission 4 must lie above the previous step's 4"},
    BrokenCase{"track_ids_not_consecutive", "TableUpgrade", 2, "Id should be 2"},
    BrokenCase{"beauty_step_without_beauty", "TableBeauty", 0, "step 2 would offer none to choose"},
    BrokenCase{"beauty_id_off_the_track", "TableBeauty", 2, "beauty Id 3 is not a step of the beauty track (1..2)"},
    BrokenCase{"award_range_reversed", "TableBeauty", 1, "AwardMin lies above AwardMax"},
    BrokenCase{"two_fills", "TableQuestionMain", 1,
               "the tray fills the blanks in more than one way, every line an idiom: \"日以继夜\" for \"夜以继日\""},
    BrokenCase{"twins_reordered", "TableQuestionMain", 1,
               "twin idioms on one board: \"事半功倍\" and \"事倍功半\" are the same characters reordered"},
    BrokenCase{"twins_one_apart", "TableQuestionMain", 1,
               "twin idioms on one board: \"前赴后继\" and \"前仆后继\" differ in one character"},
    BrokenCase{"variant_on_board", "TableQuestionMain", 1,
               "\"揠苗助长\" across from (2, 4) is a variant of \"拔苗助长\"; boards spell the main form"},
    BrokenCase{"grade_above_band", "TableQuestionMain", 1,
               "\"向隅而泣\" is rare, but level 1 takes common idioms at most"},
    BrokenCase{"alt_grade_above_band", "TableQuestionAlt", 1,
               "\"向隅而泣\" is rare, but an alternative board of band 1 (levels 1..15) takes common idioms at most"},
    BrokenCase{"idiom_count_off_band", "TableQuestionMain", 1,
               "level 1 lies in band 1 (levels 1..15), whose boards cross 2 idioms, but this one crosses 3"},
    BrokenCase{"alt_band_missing", "TableQuestionAlt", 0,
               "no alternative board crosses 2 idioms, so a level of band 1 (levels 1..15) has none of its band"},
    BrokenCase{"meaning_missing", "TableIdiomMeaning", 0,
               "no meaning for \"家徒四壁\", which stands on TableQuestionMain.json row 1 (Id 1)"},
    BrokenCase{"meaning_too_short", "TableIdiomMeaning", 3,
               "the meaning of \"五湖四海\" has 4 characters, not 6 to 40"},
    BrokenCase{"meaning_too_long", "TableIdiomMeaning", 3, "has 41 characters, not 6 to 40"},
    BrokenCase{"meaning_latin_letters", "TableIdiomMeaning", 5,
               "the meaning of \"延年益寿\" holds Latin letters"},
    BrokenCase{"meaning_stray_punctuation", "TableIdiomMeaning", 3, "ends with a punctuation mark"},
    BrokenCase{"meaning_repeats_idiom", "TableIdiomMeaning", 10, "repeats the idiom instead of explaining it"},
    BrokenCase{"meaning_not_an_idiom", "TableIdiomMeaning", 3,
               "Idiom \"五湖四美\" is not the main form of an idiom of the list"},
    BrokenCase{"meaning_idiom_twice", "TableIdiomMeaning", 24, "Idiom \"五湖四海\" is given a meaning by row 3 too"},
    BrokenCase{"near_synonyms", "TableQuestionMain", 2,
               "near-synonyms on one board: \"神采飞扬\" and \"神采奕奕\" share an @near group of the idiom list"},
    BrokenCase{"reading_crossing_early", "TableQuestionMain", 1,
               "the crossing on 便 at (4, 5) reads pián in \"大腹便便\" but biàn in \"家常便饭\": level 1 keeps such "
               "crossings out"}),
    [](const auto& test) { return std::string(test.param.name); });

// Level 16's board shown again on a later level of its band: 29 levels on is too soon, 30 is not.
TEST(TableChecker, AnIdiomOnTwoMainLevelsFewerThanThirtyApartIsRefusedOnTheLaterRow) {
    struct Case {
        int againAt;
        bool refused;
    };
    // 45 - 16 = 29 levels apart is refused, 46 - 16 = 30 is allowed.
    for (const Case c : {Case{45, true}, Case{46, false}}) {
        LevelGenerator generator(ShippedIdioms(), 20240607);
        // The table is made just long enough for the repeated board to take its last row, so no
        // later level can add a spacing fault and the Ids still run without gaps.
        auto mainRows = generator.MakeMainTable(c.againAt);
        // Alternatives take turns over the bands, and five leave no band without one, which would
        // be a fault of its own.
        const auto altRows = generator.MakeAltTable(5);
        // Index 15 is level 16. The copy keeps its cells, blanks and decoys and changes only its
        // Id.
        QuestionRow again = mainRows[15];
        again.Id = c.againAt;
        mainRows.back() = again;
        // 365 boards are the fewest the checker accepts, one for each day of a year.
        const auto dailyRows = LevelGenerator(ShippedIdioms(), 7).MakeDailyTable(365);
        std::vector<std::string> missing, unread;
        // Built after the last row was replaced, so the meanings match the boards as they are
        // written. An idiom without a meaning would add faults and spoil the count below.
        const auto meanings = QuestionTable::MeaningsOf({&mainRows, &altRows, &dailyRows}, ShippedIdioms(),
                                                        ShippedReadings(), missing, unread);
        ASSERT_TRUE(missing.empty());
        ScratchDir dir;
        dir.CopyFrom(FixturePath("good"));
        dir.Write("TableQuestionMain.json", QuestionTable::Write(mainRows));
        dir.Write("TableQuestionDaily.json", QuestionTable::Write(dailyRows));
        dir.Write("TableQuestionAlt.json", QuestionTable::Write(altRows));
        dir.Write("TableIdiomMeaning.json", QuestionTable::WriteMeanings(meanings));
        const auto faults = TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path());
        // With the repeat 30 levels on, the whole directory must be sound, which also shows that
        // the other tables made here bring no faults into the refused case.
        if (!c.refused) {
            EXPECT_TRUE(faults.empty()) << AllFaults(faults);
            continue;
        }
        // One fault per idiom of the board, each naming the later row and the earlier level.
        ASSERT_EQ(faults.size(), again.Idiom.size()) << AllFaults(faults);
        // Faults are expected in the order of the board's Idiom list. The literal numbers fit only
        // the case of level 45, the one that gets this far.
        for (size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(FormatFault(faults[i]), "TableQuestionMain.json row 45 (Id 45): \"" + again.Idiom[i]
                                                  + "\" stands on level 16 too, 29 levels away: an idiom comes "
                                                    "back 30 levels later at the soonest");
        }
    }
}

namespace {

// A file that is missing or holds no valid JSON makes parse throw, which fails the calling test at
// once.
nlohmann::json ReadRows(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// True if a single fault fits in all three: the table name with its ".json", the row, and a reason
// that contains the given text. Row 0 stands for a fault of the whole table.
bool HasFault(const std::vector<TableFault>& faults, const std::string& table, int row, const std::string& reason) {
    return std::any_of(faults.begin(), faults.end(), [&](const TableFault& f) {
        return f.table == table && f.row == row && f.reason.find(reason) != std::string::npos;
    });
}

}  // namespace

// The checker holds each table to the game's own declaration of it: a column the row class requires
// is missing from a row without it, one it leaves optional is not (other rules may still object), and
// one it does not declare is unknown.
TEST(TableChecker, HoldsEveryTableToTheColumnsTheGameDeclares) {
    // The lambda is a template without parameters: ForEach calls it once for each row class and
    // names the class as the template argument.
    Quillfen::ShippedTables::ForEach([]<class Row>() {
        const std::string file = std::string(Row::TableName) + ".json";
        ScratchDir dir;
        dir.CopyFrom(FixturePath("good"));
        const nlohmann::json rows = ReadRows(dir.Path() / file);
        Quillfen::ForEachColumn(Row::Columns(), [&](const auto& column, std::size_t) {
            const std::string name(column.name);
            // Starts from the untouched rows for each column, so the removals do not pile up. Only
            // the first row loses the column, which is why the fault is looked for on row 1.
            nlohmann::json without = rows;
            without[0].erase(name);
            dir.Write(file, without.dump());
            const auto faults = TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path());
            // Compares two truths: a required column must bring the fault, and an optional one
            // must not bring it. Other faults are left aside in both cases.
            EXPECT_EQ(HasFault(faults, file, 1, "missing column \"" + name + "\""), column.required)
                << file << " row 1 without " << name << ":" << AllFaults(faults);
        });
        // Taken from the full rows again, so the added column is the only change; writing it
        // replaces the last table with a column removed.
        nlohmann::json extra = rows;
        extra[0]["NotAColumn"] = 1;
        dir.Write(file, extra.dump());
        EXPECT_TRUE(HasFault(TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path()), file, 1,
                             "unknown column \"NotAColumn\""))
            << file;
    });
}

// Every parameter the game reads must be in the table, and its value is read as the game reads it.
TEST(TableChecker, AsksForEveryGlobalParameterTheGameReads) {
    ScratchDir dir;
    dir.CopyFrom(FixturePath("good"));
    const nlohmann::json rows = ReadRows(dir.Path() / "TableGlobal.json");
    for (const Quillfen::GlobalParamDeclaration& param : Quillfen::kGlobalParams) {
        nlohmann::json without = nlohmann::json::array();
        for (const auto& row : rows)
            if (row.value("Key", "") != param.key) without.push_back(row);
        // Exactly one row must have gone. A key absent from the fixture would remove none and a
        // key given twice would remove two, and either would make the check below prove something
        // else.
        ASSERT_EQ(without.size() + 1, rows.size()) << param.key;
        dir.Write("TableGlobal.json", without.dump());
        const auto faults = TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path());
        // Row 0, because a key that is not there has no row to point to.
        EXPECT_TRUE(HasFault(faults, "TableGlobal.json", 0,
                             "the global parameter \"" + std::string(param.key) + "\" is missing"))
            << param.key << AllFaults(faults);
    }
    // White space of any kind around the digits, as the game allows it.
    nlohmann::json spaced = rows;
    // Values are kept as text. The checker must accept this one, and the game's own parser must
    // read the same text as 30, so the two agree on the white space.
    spaced[0]["Value"] = "\n\t30\r\n";
    dir.Write("TableGlobal.json", spaced.dump());
    const auto faults = TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path());
    EXPECT_TRUE(faults.empty()) << AllFaults(faults);
    ASSERT_EQ(Quillfen::ParseGlobalValue(spaced[0]["Value"].get<std::string>()), 30);
}

TEST(TableChecker, AMissingTableIsAFault) {
    ScratchDir dir;
    dir.CopyFrom(FixturePath("good"));
    std::filesystem::remove(dir.Path() / "TableBeauty.json");
    const auto faults = TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path());
    // One fault and no more: the absent table must not bring further complaints from rules that
    // compare tables. The message names no row, as the fault concerns the whole file.
    ASSERT_EQ(faults.size(), 1u) << AllFaults(faults);
    EXPECT_EQ(FormatFault(faults[0]), "TableBeauty.json: file is missing or cannot be read");
}

// The daily table must be there, hold a board for every day of a year, and each of its boards
// belongs to a band of known idioms.
TEST(TableChecker, RefusesADailyTableMissingShorterThanAYearOrOfAnotherBand) {
    const nlohmann::json good = ReadRows(FixturePath("good") / "TableQuestionDaily.json");
    // Makes sure that cutting the table to 364 rows really shortens it below a year.
    ASSERT_GE(good.size(), 365u);
    struct Case {
        const char* what;
        std::optional<nlohmann::json> rows;   // none: no file
        int row;
        std::string reason;
    };
    // Rows are dropped from the end, so the Ids left still run 1 to 364 and the length is what is
    // wrong.
    nlohmann::json short364 = good;
    while (short364.size() > 364) short364.erase(short364.size() - 1);
    nlohmann::json commonBand = good;
    nlohmann::json levelOne = ReadRows(FixturePath("good") / "TableQuestionMain.json")[0];
    // Level 1's board crosses 2 idioms, the count of band 1. It takes the Id and the place of row
    // 3, so the Ids stay in order and the fault is about the band.
    levelOne["Id"] = 3;
    commonBand[2] = levelOne;
    nlohmann::json gap = good;
    // Row 5 gets an Id far past the end, which breaks the run of Ids. That is reported for the
    // table as a whole, hence row 0 in its case.
    gap[4]["Id"] = 9999;
    // The reason for the last case stops after "1..", since the number that follows depends on how
    // many rows the fixture has.
    const Case cases[] = {
        {"missing", std::nullopt, 0, "file is missing or cannot be read"},
        {"a day short of a year", short364, 0, "needs a board for every day of a year (365), but has 364"},
        {"a board of the common band", commonBand, 3, "but the daily boards belong to the bands of known idioms"},
        {"an Id past the end", gap, 0, "daily question Ids must run 1.."},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.CopyFrom(FixturePath("good"));
        // A case without rows takes the file away; the others write their own over the fixture's.
        if (c.rows) dir.Write("TableQuestionDaily.json", c.rows->dump());
        else std::filesystem::remove(dir.Path() / "TableQuestionDaily.json");
        const auto faults = TableChecker(ShippedIdioms()).CheckDirectory(dir.Path());
        // Asks only that the expected fault is among those found, as a foreign board or a broken
        // run of Ids may offend other rules too.
        EXPECT_TRUE(HasFault(faults, "TableQuestionDaily.json", c.row, c.reason)) << c.what << AllFaults(faults);
    }
}

TEST(TableChecker, FormatsTheTableTheRowAndTheId) {
    // The second number is the row's Id. A row that has none, such as one that is not an object,
    // is given without the brackets, as in the next check.
    EXPECT_EQ(FormatFault({"TableQuestionMain.json", 12, 12, "Answer is empty"}),
              "TableQuestionMain.json row 12 (Id 12): Answer is empty");
    EXPECT_EQ(FormatFault({"TableHelp.json", 3, std::nullopt, "a row must be a JSON object"}),
              "TableHelp.json row 3: a row must be a JSON object");
}

// A meaning row's Reading: a syllable of pinyin with its tone mark for each character, the idiom
// list's declared reading for a polyphonic one, the reading list's for the others. Rows 15, 16 and
// 23 of the fixture are 大腹便便, 家常便饭 and 助人为乐; row 1 is 杳无音信.
TEST(TableChecker, HoldsEveryReadingToItsDeclarations) {
    struct Case {
        const char* what;
        int row;
        std::optional<std::string> reading;   // none: the column left out
        // Without the reading list only the readings the idiom list declares can be compared, so
        // xīn for 信 passes then and is refused with the list.
        bool withReadingList;
        const char* fault;                    // empty: the tables are sound
    };
    // The syllables are counted between single spaces: "yǎo wú yīn" has 3 for 4 characters, while
    // a doubled space adds an empty syllable and makes 5. In 大腹便便 each 便 is compared by itself, so
    // one wrong reading of the two is enough for a fault.
    const std::vector<Case> cases = {
        {"the shipped reading", 15, "dà fù pián pián", true, ""},
        {"a polyphonic character read another way", 16, "jiā cháng pián fàn", true,
         "便 reads biàn in \"家常便饭\" (the idiom list's declared reading), not pián"},
        {"one of two polyphonic characters read another way", 23, "zhù rén wéi yuè", false,
         "乐 reads lè in \"助人为乐\" (the idiom list's declared reading), not yuè"},
        {"the same character twice, once read another way", 15, "dà fù pián biàn", true,
         "便 reads pián in \"大腹便便\" (the idiom list's declared reading), not biàn"},
        {"another character read another way", 1, "yǎo wú yīn xīn", true,
         "信 reads xìn in \"杳无音信\" (the reading list), not xīn"},
        {"another character, without the reading list", 1, "yǎo wú yīn xīn", false, ""},
        {"no reading", 1, std::nullopt, true, "Reading is missing: every character of \"杳无音信\" needs its pinyin"},
        {"an empty reading", 1, "", true, "Reading is missing"},
        {"a syllable short", 1, "yǎo wú yīn", true, "has 3 syllables for the 4 characters"},
        {"two spaces", 1, "yǎo wú  yīn xìn", true, "has 5 syllables"},
        {"tone numbers", 1, "yao3 wu2 yin1 xin4", true, "\"yao3\" for 杳 is not a syllable of pinyin with its tone mark"},
        {"two tone marks", 1, "yǎó wú yīn xìn", true, "is not a syllable of pinyin"},
        {"capitals", 1, "Yǎo wú yīn xìn", true, "is not a syllable of pinyin"},
        {"Han characters", 1, "杳 wú yīn xìn", true, "is not a syllable of pinyin"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        dir.CopyFrom(FixturePath("good"));
        nlohmann::json rows = ReadRows(dir.Path() / "TableIdiomMeaning.json");
        // A reference into rows, so the change below reaches the table that is written. Rows are
        // counted from 1, indexes from 0.
        nlohmann::json& row = rows[static_cast<size_t>(c.row - 1)];
        if (c.reading)
            row["Reading"] = *c.reading;
        else
            row.erase("Reading");
        dir.Write("TableIdiomMeaning.json", rows.dump());
        // The checker chosen here is a temporary that lives until the whole statement ends, long
        // enough for the directory check called on it.
        const auto faults = (c.withReadingList ? TableChecker(ShippedIdioms(), &ShippedReadings())
                                               : TableChecker(ShippedIdioms()))
                                .CheckDirectory(dir.Path());
        // Compared as a string, since comparing the pointers would not compare the text.
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << AllFaults(faults);
            continue;
        }
        // One wrong reading must give one fault. A second one, from another rule or another
        // character, would fail the case even if the expected text were found.
        EXPECT_EQ(faults.size(), 1u) << c.what << AllFaults(faults);
        EXPECT_TRUE(HasFault(faults, "TableIdiomMeaning.json", c.row, c.fault)) << c.what << AllFaults(faults);
    }
}

// The reading list itself: one Han character and one syllable a line, each character once.
TEST(ReadingList, KeepsTheSoundLinesAndNamesTheOthers) {
    std::vector<IdiomListProblem> problems;
    const ReadingList list = ReadingList::Parse("# a note\n苗 miáo\n\n助 zhu4\nab cd\n苗 miǎo\n长\n的 de\n", problems);
    EXPECT_EQ(list.Size(), 2u);
    ASSERT_NE(list.Of("苗"), nullptr);
    // The first line for a character stands; the later miǎo is reported and does not replace it.
    EXPECT_EQ(*list.Of("苗"), "miáo");
    EXPECT_EQ(*list.Of("的"), "de");   // the neutral tone carries no mark
    // A refused line leaves no entry behind, so looking up its character gives a null pointer,
    // which callers must test before they read it.
    EXPECT_EQ(list.Of("助"), nullptr);
    std::vector<int> lines;
    for (const IdiomListProblem& p : problems) lines.push_back(p.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 6, 7}));
}
