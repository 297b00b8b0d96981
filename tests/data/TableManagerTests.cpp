/*
 * Checks how JSON table files become typed rows, from registration through loading to lookup by Id
 * and writing back. TableHelper registers each row class with its file name and folder;
 * TableManager then loads a table either at once or in a routine, and caches its rows as a whole.
 * Both registrations and rows are shared by the whole program, so a test that needs other ones
 * resets them first. Bad data is logged and leaves its table unloaded, while misuse by the caller
 * throws. Lookups by Id give null when the row or the table is not there.
 */
#include "data/BeautyTableDataItem.h"
#include "data/DataTest.h"
#include "data/GlobalTableDataItem.h"
#include "data/HelpTableDataItem.h"
#include "data/IdiomMeaningTableDataItem.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionDailyTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "foundation/ArgumentError.h"
#include "foundation/InvalidOperationError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillfen;
using Quillfen::Test::FixturePath;

namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

class TableManagerTest : public Test::DataTest {
protected:
    // Registration has to come before a load, because the load finds the file name and folder
    // through the row class. No table is read yet, so a test can still set other roots.
    TableManagerTest() {
        Engine::Resources::SetRoots({FixturePath("tables")});
        TableHelper::InitTableConfigs();
    }
    void LoadAllSync() { TableHelper::LoadAllTablesSync(); }
};

TEST_F(TableManagerTest, EveryColumnOfEveryTableIsReadIntoItsTypedRow) {
    LoadAllSync();
    // A table that fails to load writes a log line, so an empty log shows that none was refused.
    ASSERT_TRUE(log.Lines().empty()) << log.Dump();

    const auto* q = TableManager::GetTableItem<QuestionMainTableDataItem>(1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Idiom, (StringList{"一心一意", "一马当先"}));
    // Posx, Posy and Word run in parallel, one entry for each cell. The first idiom lies along y =
    // 3 from x = 0 to 3, the second along x = 0 from y = 3 to 0. They share the cell of "一", so 4
    // + 4 - 1 = 7 entries.
    EXPECT_EQ(q->Posx, (IntList{0, 1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(q->Posy, (IntList{3, 3, 3, 3, 2, 1, 0}));
    EXPECT_EQ(q->Word, (StringList{"一", "心", "一", "意", "马", "当", "先"}));
    EXPECT_EQ(q->Answer, (IntList{1, 5}));

    const auto* alt = TableManager::GetTableItem<QuestionAltTableDataItem>(9);
    ASSERT_NE(alt, nullptr);
    // Idiom may be null or left out, whereas a null in a required column such as Posy makes the
    // whole table fail.
    EXPECT_TRUE(alt->Idiom.empty());   // null keeps the default
    EXPECT_EQ(alt->Word, (StringList{"五", "光", "十", "色"}));

    const auto* up = TableManager::GetTableItem<UpgradeTableDataItem>(2);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->UpgradeType, 1);
    EXPECT_EQ(up->Name, "童生");
    EXPECT_EQ(up->Alias, "rank_01");
    EXPECT_EQ(up->Level, 1);
    EXPECT_EQ(up->Mission, 3);

    const auto* beauty = TableManager::GetTableItem<BeautyTableDataItem>(0);
    ASSERT_NE(beauty, nullptr);
    EXPECT_EQ(beauty->Name, "苏婉清");
    EXPECT_EQ(beauty->Alias, "beauty_01");
    EXPECT_EQ(beauty->Chat, (Strings{"陪我读一首诗吧。", "茶还热着。"}));
    EXPECT_EQ(beauty->Des, "江南书香人家的女儿。");
    EXPECT_EQ(beauty->AwardMin, 100);
    EXPECT_EQ(beauty->AwardMax, 500);
    const auto* second = TableManager::GetTableItem<BeautyTableDataItem>(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Chat.empty());
    EXPECT_EQ(second->AwardMin, -5);
    // The largest value of a 32-bit integer, which must pass unchanged; an Id one above it is
    // among the refused cases below.
    EXPECT_EQ(second->AwardMax, 2147483647);

    const auto* global = TableManager::GetTableItem<GlobalTableDataItem>(2);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->Key, "power_recovery_time");
    EXPECT_EQ(global->Describe, "恢复一次的秒数");
    // The blanks on both sides are kept: the loader hands the text over untrimmed, so code that
    // reads a number from it must cope with them.
    EXPECT_EQ(global->Value, " 180 ");

    const auto* help = TableManager::GetTableItem<HelpTableDataItem>(1);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Title, "体力说明");
    EXPECT_EQ(help->Content, "每闯过一关都要消耗体力。\n观看视频可以补充体力。");

    const auto* meaning = TableManager::GetTableItem<IdiomMeaningTableDataItem>(2);
    ASSERT_NE(meaning, nullptr);
    EXPECT_EQ(meaning->Idiom, "一马当先");
    EXPECT_EQ(meaning->Meaning, "骑马走在最前面，比喻带头领先");

    const auto* daily = TableManager::GetTableItem<QuestionDailyTableDataItem>(1);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->Idiom, (StringList{"四面八方", "八仙过海"}));
    EXPECT_EQ(daily->Answer, (IntList{2, 5}));
    EXPECT_EQ(daily->Decoy, (StringList{"七"}));
}

TEST_F(TableManagerTest, TheDictEnumeratesRowsInFileOrderAndCountsEveryObject) {
    LoadAllSync();
    const auto& dict = TableManager::GetTableDict<QuestionMainTableDataItem>();
    std::vector<std::int32_t> ids;
    for (const auto& row : dict) ids.push_back(row.Id);
    // Not sorted by Id: 3 stands before 2 because it does so in the file.
    EXPECT_EQ(ids, (Ints{1, 3, 2}));
    EXPECT_EQ(dict.Count(), 3u);
}

TEST_F(TableManagerTest, ARowWithoutIdGetsIdZeroAndKeysTheClassLacksAreSkipped) {
    LoadAllSync();
    const auto* unnumbered = TableManager::GetTableItem<HelpTableDataItem>(0);
    ASSERT_NE(unnumbered, nullptr);
    EXPECT_EQ(unnumbered->Title, "无编号");
    ASSERT_NE(TableManager::GetTableItem<QuestionMainTableDataItem>(3), nullptr);   // it has a "Comment" key
}

TEST_F(TableManagerTest, LookupsOfAMissingIdOrAnUnloadedTableGiveNull) {
    // Only this table is loaded, so the next two lines tell a missing row from a missing table.
    // Both give null, and the caller needs IsTableLoaded to know which it was.
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(42), nullptr);
    EXPECT_EQ(TableManager::GetTableItem<QuestionMainTableDataItem>(1), nullptr);
    EXPECT_FALSE(TableManager::IsTableLoaded<QuestionMainTableDataItem>());
}

TEST_F(TableManagerTest, TheDictOfATableThatIsNotLoadedIsAnErrorOfTheCaller) {
    // Registered but not loaded. A single row may be missing and gives null, but there is no dict
    // to return a reference to, so this throws.
    EXPECT_THROW(TableManager::GetTableDict<UpgradeTableDataItem>(), InvalidOperationError);
    // The reset drops the registrations too, so now even the configuration cannot be found.
    TableManager::ResetForTest();
    EXPECT_THROW(TableManager::GetTableConfig<UpgradeTableDataItem>(), InvalidOperationError);
}

TEST_F(TableManagerTest, RegisteringARowClassTwiceIsAnErrorOfTheCaller) {
    // The row class is the key, and the fixture has registered it already. The lines below show
    // that the refused call leaves the first entry as it was.
    EXPECT_THROW(TableHelper::AddTableConfig<HelpTableDataItem>("TableHelp", "TableDatas", ""), ArgumentError);
    EXPECT_EQ(TableManager::GetTableConfig<HelpTableDataItem>().TableName, "TableHelp");
    EXPECT_EQ(TableManager::GetTableConfig<HelpTableDataItem>().Url, "TableDatas");
}

TEST_F(TableManagerTest, LoadingATableTwiceKeepsTheFirstRowsAndSaysSo) {
    TableManager::LoadTableSync<HelpTableDataItem>();
    // The address is kept, not the content: the second load must leave the cached rows where they
    // are, so that pointers already handed out stay valid.
    const HelpTableDataItem* first = TableManager::GetTableItem<HelpTableDataItem>(1);
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_EQ(TableManager::GetTableItem<HelpTableDataItem>(1), first);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info,
                             "[ZZ]TableManager: table already added: Quillfen.HelpTableDataItem"))
        << log.Dump();
}

TEST_F(TableManagerTest, AClassThatIsNotRegisteredIsLoggedAndNothingIsCached) {
    // Takes away the registrations made by the fixture, so that the load has no configuration to
    // go by.
    TableManager::ResetForTest();
    TableManager::LoadTableSync<HelpTableDataItem>();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "[ZZ]TableManager: config not containedQuillfen.HelpTableDataItem"))
        << log.Dump();
    EXPECT_FALSE(TableManager::IsTableLoaded<HelpTableDataItem>());
}

TEST_F(TableManagerTest, CachingRowsWithARepeatedIdThrowsAndKeepsTheRowsThatWereThere) {
    TableManager::LoadTableSync<HelpTableDataItem>();
    HelpTableDataItem a, b;
    // Two rows with one Id could not both be found by it, so the whole batch is refused.
    a.Id = b.Id = 5;
    EXPECT_THROW(TableManager::CacheTable<HelpTableDataItem>({a, b}), ArgumentError);
    // The check must come before the old rows are dropped; row 1 is from the first load and is
    // still there after the throw.
    EXPECT_NE(TableManager::GetTableItem<HelpTableDataItem>(1), nullptr);

    // A good batch replaces the table and is not merged into it: one row remains, although the
    // loaded file had more. This differs from a second LoadTableSync, which keeps the first rows.
    TableManager::CacheTable<HelpTableDataItem>({a});
    EXPECT_EQ(TableManager::GetTableDict<HelpTableDataItem>().Count(), 1u);
    EXPECT_NE(TableManager::GetTableItem<HelpTableDataItem>(5), nullptr);
}

struct BadTable {
    const char* what;
    std::string text;      // the file; "<none>" writes no file
    const char* reason;    // must appear in the error line
};

void PrintTo(const BadTable& c, std::ostream* os) { *os << c.what; }

class BadTableTest : public Test::DataTest, public ::testing::WithParamInterface<BadTable> {};

// The four required columns of a question row with valid values. Id and the braces are left out so
// that a case can put its own around them, which keeps its fault the only one in the row.
const std::string kRow = R"("Posx":[0],"Posy":[0],"Word":["一"],"Answer":[0])";

TEST_P(BadTableTest, IsLoggedWithItsNameAndTheReasonAndLeftUnloadedWhileOthersLoad) {
    const BadTable& c = GetParam();
    // The case without a file skips the write, and the loader then reports the path as not found.
    if (c.text != "<none>") Write("TableDatas/TableQuestionMain.json", c.text);
    // A good table beside the bad one, loaded after it, to show that the failure does not spread.
    Write("TableDatas/TableHelp.json", R"([{"Id":1,"Title":"t","Content":"c"}])");
    // Scratch is the one root, so no table from the fixture folder can stand in for the bad one.
    Engine::Resources::SetRoots({scratch});
    TableHelper::InitTableConfigs();

    TableManager::LoadTableSync<QuestionMainTableDataItem>();
    TableManager::LoadTableSync<HelpTableDataItem>();

    EXPECT_FALSE(TableManager::IsTableLoaded<QuestionMainTableDataItem>());
    EXPECT_EQ(TableManager::GetTableItem<QuestionMainTableDataItem>(1), nullptr);
    EXPECT_TRUE(TableManager::IsTableLoaded<HelpTableDataItem>());
    // Exactly one line for the table, however many faults a reader might find in it; a load stops
    // at the first reason.
    ASSERT_EQ(log.Count("[ZZ]TableManager: table TableQuestionMain not loaded: "), 1u) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, c.reason)) << log.Dump();
}

// Rows are counted from 1 in messages: in "RowNotObject" the 7 is row 2, and "RepeatedId" names
// rows 1 and 3, not the Ids. A null in a required column is reported as missing. Columns that the
// class lacks are skipped but still parsed, so "Note" must be valid JSON, valid UTF-8 and not
// nested too deep; 5000 open brackets must end in an error and not in a stack overflow. 2147483648
// is one more than a 32-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    ::testing::Values(
        BadTable{"Missing", "<none>", "\"TableDatas/TableQuestionMain\" not found"},
        BadTable{"NotJson", "[{\"Id\":1,", "not valid JSON"},
        BadTable{"NestedTooDeep", "[{\"Id\":1," + kRow + ",\"Note\":" + std::string(5000, '[') + std::string(5000, ']') + "}]",
                 "too deep"},
        BadTable{"TrailingGarbage", "[] []", "not valid JSON"},
        BadTable{"BrokenUnknownColumn", "[{\"Id\":1," + kRow + ",\"Note\":[1,,2]}]", "not valid JSON"},
        BadTable{"NotUtf8", "[{\"Id\":1," + kRow + ",\"Note\":\"caf\xE9\"}]", "not UTF-8"},
        BadTable{"TopLevelObject", "{\"Id\":1}", "the top level is not an array"},
        BadTable{"RowNotObject", "[{\"Id\":1," + kRow + "}, 7]", "row 2 is not an object"},
        BadTable{"MissingRequiredColumn", R"([{"Id":1,"Posx":[0],"Posy":[0],"Word":["一"]}])",
                 "row 1 (Id 1): column \"Answer\" is missing"},
        BadTable{"NullRequiredColumn", R"([{"Id":4,"Posx":[0],"Posy":null,"Word":["一"],"Answer":[0]}])",
                 "row 1 (Id 4): column \"Posy\" is missing"},
        BadTable{"StringForIntList", R"([{"Id":1,"Posx":"0","Posy":[0],"Word":["一"],"Answer":[0]}])",
                 "column \"Posx\" must be an array of 32-bit integers"},
        BadTable{"NumberInStringList", R"([{"Id":1,"Posx":[0],"Posy":[0],"Word":[1],"Answer":[0]}])",
                 "column \"Word\" must be an array of strings"},
        BadTable{"FractionalId", "[{\"Id\":1.5," + kRow + "}]", "column \"Id\" must be a 32-bit integer"},
        BadTable{"IdPast32Bits", "[{\"Id\":2147483648," + kRow + "}]", "column \"Id\" must be a 32-bit integer"},
        BadTable{"RepeatedId", "[{\"Id\":3," + kRow + "},{\"Id\":4," + kRow + "},{\"Id\":3," + kRow + "}]",
                 "rows 1 and 3 have the same Id 3"}),
    [](const ::testing::TestParamInfo<BadTable>& test) { return std::string(test.param.what); });

TEST_F(TableManagerTest, LoadAllTablesLoadsTheEightInOrderEachAfterTheOneBefore) {
    auto* host = Engine::SceneObject::Create("host")->AddComponent<Quillfen::Test::RoutineHost>();
    Engine::RoutineHandle all = host->StartRoutine(TableHelper::LoadAllTables());
    // Starting the routine finishes no table; the first one needs a frame.
    EXPECT_FALSE(TableManager::IsTableLoaded<QuestionMainTableDataItem>());
    Frames(1);
    EXPECT_TRUE(TableManager::IsTableLoaded<QuestionMainTableDataItem>());
    EXPECT_FALSE(TableManager::IsTableLoaded<QuestionAltTableDataItem>());
    // One table a frame: after 1 + 4 = 5 frames the fifth, the global table, is loaded and the
    // sixth is not.
    Frames(4);
    EXPECT_TRUE(TableManager::IsTableLoaded<GlobalTableDataItem>());
    EXPECT_FALSE(TableManager::IsTableLoaded<HelpTableDataItem>());
    EXPECT_TRUE(all.IsRunning());
    Frames(1);
    EXPECT_TRUE(TableManager::IsTableLoaded<HelpTableDataItem>());
    EXPECT_FALSE(TableManager::IsTableLoaded<IdiomMeaningTableDataItem>());
    Frames(1);
    EXPECT_TRUE(TableManager::IsTableLoaded<IdiomMeaningTableDataItem>());
    EXPECT_FALSE(TableManager::IsTableLoaded<QuestionDailyTableDataItem>());
    Frames(1);
    EXPECT_TRUE(TableManager::IsTableLoaded<QuestionDailyTableDataItem>());
    // The routine ends in the same frame as the eighth table, with no extra frame after it.
    EXPECT_FALSE(all.IsRunning());
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(TableManagerTest, LoadAllTablesGoesOnPastATableThatIsMissing) {
    Write("TableDatas/TableHelp.json", R"([{"Id":1,"Title":"t","Content":"c"}])");
    Engine::Resources::SetRoots({scratch});   // holds only the help table
    auto* host = Engine::SceneObject::Create("host")->AddComponent<Quillfen::Test::RoutineHost>();
    Engine::RoutineHandle all = host->StartRoutine(TableHelper::LoadAllTables());
    // Two frames more than the eight that a full run takes.
    Frames(10);
    EXPECT_FALSE(all.IsRunning());
    EXPECT_TRUE(TableManager::IsTableLoaded<HelpTableDataItem>());
    EXPECT_FALSE(TableManager::IsTableLoaded<UpgradeTableDataItem>());
    // Eight tables less the help table make seven, each logged by itself, and the routine still
    // ran to its end.
    EXPECT_EQ(log.Count("not loaded: resource"), 7u) << log.Dump();
}

TEST_F(TableManagerTest, ATableInABundleIsReadFromTheBundleFolder) {
    // The fixture has registered these classes already, and a second registration would throw.
    TableManager::ResetForTest();
    Write("bundles/tables/TableHelp.json", R"([{"Id":3,"Title":"from the bundle","Content":"c"}])");
    // With a bundle name as the last argument the file is taken from the folder of that name under
    // the given path: bundles, then tables, then TableHelp.json.
    TableHelper::AddTableConfig<HelpTableDataItem>("TableHelp", (scratch / "bundles").string(), "tables");
    // No folder "absent" is written, so here the bundle itself is missing, which has its own
    // message.
    TableHelper::AddTableConfig<BeautyTableDataItem>("TableBeauty", (scratch / "bundles").string(), "absent");

    auto* host = Engine::SceneObject::Create("host")->AddComponent<Quillfen::Test::RoutineHost>();
    // One table goes through the routine and the other through the direct load, so both ways of
    // loading meet a bundle.
    host->StartRoutine(TableManager::LoadTable<HelpTableDataItem>());
    TableManager::LoadTableSync<BeautyTableDataItem>();
    Frames(3);
    const auto* help = TableManager::GetTableItem<HelpTableDataItem>(3);
    ASSERT_NE(help, nullptr) << log.Dump();
    // The title proves where the row came from, since the roots still point at the fixture folder
    // with its own help table.
    EXPECT_EQ(help->Title, "from the bundle");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "[ZZ]TableManager: request assetbundle  == null; tableName=TableBeauty"))
        << log.Dump();
}

TEST_F(TableManagerTest, RowsWriteBackAsJsonInColumnOrderAndReadBackTheSame) {
    LoadAllSync();
    std::ifstream in(FixturePath("tables") / "TableDatas" / "TableUpgrade.json");
    // The ordered kind of JSON keeps keys as they stand in the file. The plain kind sorts them by
    // name, and the comparison could then say nothing about column order.
    const auto original = nlohmann::ordered_json::parse(in);
    nlohmann::ordered_json written = nlohmann::ordered_json::array();
    // Each row is converted by the writer of its class. The dict gives rows in file order, so the
    // two arrays line up.
    for (const auto& row : TableManager::GetTableDict<UpgradeTableDataItem>()) written.push_back(row);
    // Both sides are dumped from parsed values, so spacing in the file does not matter, while the
    // order of keys and rows does.
    EXPECT_EQ(written.dump(), original.dump());

    const auto* q = TableManager::GetTableItem<QuestionMainTableDataItem>(1);
    const auto back = nlohmann::ordered_json(*q).get<QuestionMainTableDataItem>();
    EXPECT_EQ(back.Word, q->Word);
    EXPECT_EQ(back.Answer, q->Answer);
    // Posy, Word and Answer are missing. A direct conversion throws, whereas a table load turns
    // the same fault into a log line.
    EXPECT_THROW(nlohmann::ordered_json::parse(R"({"Id":1,"Posx":[0]})").get<QuestionMainTableDataItem>(),
                 TableRowError);
}

TEST_F(TableManagerTest, TheShippedTablesLoadWhole) {
    // The registrations name only a folder and a file, so changing the roots before the load is
    // enough to read the shipped tables in place of the fixtures.
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    LoadAllSync();
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    // An empty log says that no table was refused, but not that it holds rows, so the counts are
    // checked for these two.
    EXPECT_GT(TableManager::GetTableDict<QuestionMainTableDataItem>().Count(), 0u);
    EXPECT_GT(TableManager::GetTableDict<GlobalTableDataItem>().Count(), 0u);
}

} // namespace
