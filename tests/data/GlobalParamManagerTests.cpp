/*
 * Checks how the text rows of the global table become integer parameters. The rows go in through
 * TableManager, and the first call of GlobalParamManager::Instance() reads them and keeps the
 * numbers, so a test must load its table before it touches the instance. Bad input does not throw:
 * the parameter reads zero and the captured log tells why. ParseValue is tested apart from this,
 * since it needs no table.
 */
#include "data/DataTest.h"
#include "data/GlobalParamManager.h"
#include "data/GlobalTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Quillfen;
using Quillfen::Test::FixturePath;

namespace {

// The table configs are registered in the constructor because LoadTableSync only logs an error for
// a class that has none.
class GlobalParamManagerTest : public Test::DataTest {
protected:
    GlobalParamManagerTest() { TableHelper::InitTableConfigs(); }

    // `rows` is the inside of a JSON array, without the brackets. The file is written before the
    // roots move to scratch and the load runs. A failed ASSERT ends this helper but not the test
    // that called it.
    void LoadGlobals(const std::string& rows) {
        Write("TableDatas/TableGlobal.json", "[" + rows + "]");
        Engine::Resources::SetRoots({scratch});
        TableManager::LoadTableSync<GlobalTableDataItem>();
        ASSERT_TRUE(TableManager::IsTableLoaded<GlobalTableDataItem>()) << log.Dump();
    }
};

// The fixture stores the recovery time as " 180 " with blanks, so the 180 below also shows that
// values are trimmed on the way in.
TEST_F(GlobalParamManagerTest, TheParametersAreReadFromTheirKeysAndOtherRowsIgnored) {
    Engine::Resources::SetRoots({FixturePath("tables")});
    TableManager::LoadTableSync<GlobalTableDataItem>();
    const GlobalParamManager& p = GlobalParamManager::Instance();
    EXPECT_EQ(p.PowerDefaultNum(), 30);
    EXPECT_EQ(p.PowerRecoveryTime(), 180);
    EXPECT_EQ(p.PowerRecoveryNum(), 3);
    EXPECT_EQ(p.PowerRecoveryLimit(), 30);
    EXPECT_EQ(p.PowerConsumeNumStage(), -4);
    EXPECT_EQ(p.PowerVideoNum(), 15);
    EXPECT_EQ(p.GameAlterWrongAnswerNum(), 5);
    EXPECT_EQ(p.GameHintPowerNum(), 4);
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();   // "some_future_knob" is not ours to judge
    EXPECT_EQ(&GlobalParamManager::Instance(), &p);
}

// An empty `value` means ParseValue must refuse the text.
struct ValueCase {
    const char* text;
    std::optional<std::int32_t> value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueCase. A failing case is then shown by its text.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ParseValueTest, ReadsADecimalThirtyTwoBitIntegerWithSignAndBlanksAround) {
    EXPECT_EQ(GlobalParamManager::ParseValue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// 2147483647 is the largest 32-bit integer and is taken; one more is refused, not wrapped to a
// negative number. The twenty-digit case would not fit 64 bits either. "007" is 7, as leading
// zeros do not change the base. A sign must touch its digit, and text left over after the number
// spoils the whole value, so "1.5" does not become 1. The lowest value is written as a subtraction
// because 2147483648 by itself does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Values, ParseValueTest,
                         ::testing::Values(ValueCase{"42", 42}, ValueCase{"  42\t", 42}, ValueCase{"+7", 7},
                                           ValueCase{"-3", -3}, ValueCase{"007", 7},
                                           ValueCase{"2147483647", 2147483647},
                                           ValueCase{"-2147483648", -2147483647 - 1},
                                           ValueCase{"2147483648", std::nullopt},
                                           ValueCase{"99999999999999999999", std::nullopt},
                                           ValueCase{"", std::nullopt}, ValueCase{"   ", std::nullopt},
                                           ValueCase{"+", std::nullopt}, ValueCase{"- 1", std::nullopt},
                                           ValueCase{"1 2", std::nullopt}, ValueCase{"1.5", std::nullopt},
                                           ValueCase{"12a", std::nullopt}, ValueCase{"0x10", std::nullopt},
                                           ValueCase{"５", std::nullopt}));

TEST_F(GlobalParamManagerTest, AValueThatIsNotAnIntegerOrAMissingKeyReadsZeroAndIsLogged) {
    // Row 1 has text that is no number, row 3 has no Value, and rows 4 and 5 share a key. The two
    // game keys are left out altogether.
    LoadGlobals(R"({"Id":1,"Key":"power_default_num","Value":"thirty"},
                   {"Id":2,"Key":"power_recovery_time","Value":"180"},
                   {"Id":3,"Key":"power_recovery_num"},
                   {"Id":4,"Key":"power_recovery_limit","Value":"30"},
                   {"Id":5,"Key":"power_recovery_limit","Value":"99"},
                   {"Id":6,"Key":"power_consume_num_stage","Value":"3"},
                   {"Id":7,"Key":"power_video_num","Value":"15"})");
    const GlobalParamManager& p = GlobalParamManager::Instance();
    EXPECT_EQ(p.PowerDefaultNum(), 0);
    // A good row after a bad one is still read, so one error does not stop the rest.
    EXPECT_EQ(p.PowerRecoveryTime(), 180);
    EXPECT_EQ(p.PowerRecoveryNum(), 0);   // no Value: 0, as an absent value reads
    EXPECT_EQ(p.PowerRecoveryLimit(), 30);   // the first of two rows with one key
    EXPECT_EQ(p.GameAlterWrongAnswerNum(), 0);
    EXPECT_EQ(p.GameHintPowerNum(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "[ZZ]ZZ[GlobalParamManager]: key power_default_num: value \"thirty\" is not an integer"))
        << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "key game_alter_wrong_anwser_num is missing"));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "key power_recovery_limit is given twice"));
    // An absent Value reads zero in silence, whereas unreadable text, a missing key and a repeated
    // key are logged.
    EXPECT_EQ(log.Count("power_recovery_num"), 0u) << log.Dump();
}

// The config is registered but no table is loaded. TableManager::GetTableDict throws in that
// state, so the manager has to deal with it before it can give zeros.
TEST_F(GlobalParamManagerTest, WithoutAGlobalTableEveryParameterReadsZeroAndTheGameGoesOn) {
    const GlobalParamManager& p = GlobalParamManager::Instance();
    EXPECT_EQ(p.PowerDefaultNum(), 0);
    EXPECT_EQ(p.GameAlterWrongAnswerNum(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "global table not loaded")) << log.Dump();
}

TEST_F(GlobalParamManagerTest, TheInstanceIsMadeOnceAndALaterTableDoesNotReachIt) {
    LoadGlobals(R"({"Id":1,"Key":"power_video_num","Value":"15"})");
    EXPECT_EQ(GlobalParamManager::Instance().PowerVideoNum(), 15);
    // Replaces the table with one of no rows. Had the instance read the table again, the value
    // below would be 0 and not 15.
    TableManager::CacheTable<GlobalTableDataItem>({});
    EXPECT_EQ(GlobalParamManager::Instance().PowerVideoNum(), 15);
}

} // namespace
