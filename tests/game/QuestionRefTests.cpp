// The names of the questions: built and read back, and found in their tables.
#include "game/QuestionRef.h"

#include "game/GameTestSupport.h"
#include "game/MissionManager.h"

#include <optional>
#include <string>

using namespace Quillfen;

TEST(QuestionRefTest, ANameIsReadBackAsTheQuestionItNames) {
    // Zero and 2147483647 are the ends of the range a name must carry through Name() and Parse()
    // unchanged.
    for (const QuestionRef ref : {QuestionRef::Main(1), QuestionRef::Main(0), QuestionRef::Alt(77),
                                  QuestionRef::Alt(2147483647)})
        EXPECT_EQ(QuestionRef::Parse(ref.Name()), ref) << ref.Name();
    EXPECT_EQ(QuestionRef::Main(12).Name(), "main:12");
    EXPECT_EQ(QuestionRef::Alt(3).Name(), "alt:3");
}

TEST(QuestionRefTest, AnythingElseNamesNoQuestion) {
    // The number must fill the rest of the text, so a trailing letter or a leading space spoils
    // it. "alt:2147483648" is one past the largest signed 32-bit value.
    for (const char* name : {"", "main:", "alt:", "main:1x", "main: 1", "alt:2147483648", "side:1", "Main:1", "main1"})
        EXPECT_EQ(QuestionRef::Parse(name), std::nullopt) << name;
}

class QuestionOfRefTest : public Test::GameTest {};

TEST_F(QuestionOfRefTest, TheMissionFindsTheRowOfEitherTable) {
    SomeMainQuestions(2);
    SomeAltQuestions({5});
    const MissionManager& mission = MissionManager::Instance();
    EXPECT_EQ(mission.GetQuestion(QuestionRef::Main(2)), mission.GetMainQuestionTableDataItemById(2));
    EXPECT_EQ(mission.GetQuestion(QuestionRef::Alt(5)), mission.GetAlterQuestionTableDataItemById(5));
    // Without this check the comparison above would also pass if both lookups returned null.
    EXPECT_NE(mission.GetQuestion(QuestionRef::Alt(5)), nullptr);
    // Id 5 was put in the other table, so the kind in the reference must decide which table is
    // searched.
    EXPECT_EQ(mission.GetQuestion(QuestionRef::Main(5)), nullptr);
    EXPECT_EQ(mission.GetQuestion(QuestionRef::Alt(2)), nullptr);
}
