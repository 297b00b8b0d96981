/*
 * Feeds short list texts to IdiomList::Parse and checks two results together: the idioms kept, in
 * the order of their lines, and the problems added to the vector. Well-formed texts must leave
 * that vector empty. Faulty texts stand in a table and run through a single parameterised test,
 * which also wants the good idiom beside the fault to survive. The last test loads the shipped
 * list file and wants no problem from it.
 */
#include "IdiomList.h"

#include <gtest/gtest.h>

using namespace Quillfen::Content;

namespace {

// Each text holds one good idiom and one faulty line. line counts from 1 over all lines of the
// text, and reason is a fragment of the message, so the wording around it is free to change.
struct BadLineCase {
    const char* text;
    int line;
    const char* reason;
};

class IdiomListRejects : public ::testing::TestWithParam<BadLineCase> {};

}  // namespace

TEST(IdiomList, KeepsIdiomsAndSkipsNotesBlankLinesAndCarriageReturns) {
    std::vector<IdiomListProblem> problems;
    const IdiomList list = IdiomList::Parse("# a note\n一心一意 common\r\n\n画龙点睛  known\n", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(list.Size(), 2u);
    // Indexes count idioms, not lines: the fourth line is idiom 1.
    EXPECT_EQ(list.At(1).text, "画龙点睛");
    // chars holds whole characters, not bytes, so 3 is the last of four.
    EXPECT_EQ(list.At(1).chars[3], "睛");
    EXPECT_EQ(list.At(1).grade, Grade::Known);
    EXPECT_EQ(list.IndexOf("一心一意"), 0u);
    EXPECT_FALSE(list.Contains("一心二意"));
}

TEST(IdiomList, ReadsGradesReadingsAndVariantsAsOneIdiom) {
    std::vector<IdiomListProblem> problems;
    // The @polyphonic line stands between the idioms, after 便 is used and before 长 is, and serves
    // both.
    const IdiomList list = IdiomList::Parse("大腹便便 known 便pián\n@polyphonic 便 长\n"
                                            "拔苗助长 common 长zhǎng = 揠苗助长 :  急于求成，反而坏事 \n向隅而泣 rare\n",
                                            problems);
    for (const auto& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.reason;
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.At(0).readings[2], "pián");   // a character read once gives every place of it
    EXPECT_EQ(list.At(0).readings[3], "pián");
    EXPECT_EQ(list.At(1).readings[3], "zhǎng");
    EXPECT_TRUE(list.At(1).readings[0].empty());
    EXPECT_EQ(list.At(2).grade, Grade::Rare);
    EXPECT_EQ(list.At(1).meaning, "急于求成，反而坏事");   // blanks around it trimmed
    EXPECT_TRUE(list.At(0).meaning.empty());
    // The variant is the same idiom to a player's fill, but no board spells it.
    EXPECT_EQ(list.IdiomOf("揠苗助长"), 1u);
    // Contains knows main forms only, while IdiomOf above and the prefix check below take variants
    // too.
    EXPECT_FALSE(list.Contains("揠苗助长"));
    EXPECT_TRUE(list.IsForm("拔苗助长"));
    EXPECT_TRUE(list.IsFormPrefix("揠苗"));
    // 苗助 stands inside a form but begins none.
    EXPECT_FALSE(list.IsFormPrefix("苗助"));
    EXPECT_TRUE(list.IsPolyphonic("长"));
    EXPECT_FALSE(list.IsPolyphonic("苗"));
}

TEST(IdiomList, ReadsNearSynonymGroupsNamingIdiomsOfAnyLine) {
    std::vector<IdiomListProblem> problems;
    // In line order 神采飞扬 is 0, 一心一意 1, 神采奕奕 2 and 容光焕发 3. The first @near line names idioms that
    // come later, so its names cannot be settled when that line is read.
    const IdiomList list = IdiomList::Parse("@near 神采飞扬 神采奕奕 容光焕发\n神采飞扬 common\n一心一意 common\n"
                                            "神采奕奕 common\n容光焕发 common\n@near 一心一意 神采奕奕\n",
                                            problems);
    for (const auto& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.reason;
    ASSERT_EQ(list.Size(), 4u);
    EXPECT_EQ(list.NearOf(0), (std::vector<size_t>{2, 3}));
    // The groups {0, 2, 3} and {1, 2} joined, less the idiom itself, in rising order.
    EXPECT_EQ(list.NearOf(2), (std::vector<size_t>{0, 1, 3}));   // in both groups
    EXPECT_TRUE(list.AreNear(3, 0));
    // Near is shared within a group, never passed on through an idiom of two groups.
    EXPECT_FALSE(list.AreNear(0, 1));
    EXPECT_FALSE(list.AreNear(0, 0));
}

TEST_P(IdiomListRejects, ReportsTheLineAndWhy) {
    std::vector<IdiomListProblem> problems;
    const IdiomList list = IdiomList::Parse(GetParam().text, problems);
    // One fault gives one problem, not a chain of them; the test stops here on another count,
    // since problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, GetParam().line);
    EXPECT_NE(problems[0].reason.find(GetParam().reason), std::string::npos) << problems[0].reason;
    EXPECT_EQ(list.Size(), 1u);   // the good line stays
}

INSTANTIATE_TEST_SUITE_P(BadLines, IdiomListRejects,
    ::testing::Values(BadLineCase{"一心一意 common\n画龙点 common\n", 2, "has 3 characters"},
                      BadLineCase{"一心一意 common\n画龙点睛啊 common\n", 2, "has 5 characters"},
                      BadLineCase{"一心一意 common\n一心，意 common\n", 2, "not four Han characters"},
                      BadLineCase{"abcd common\n一心一意 common\n", 1, "not four Han characters"},
                      BadLineCase{"一心一意 common\n# note\n一心一意 known\n", 3, "repeats an earlier line"},
                      BadLineCase{"一心一意 common\n\xE4\xB8 common\n", 2, "not valid UTF-8"},
                      BadLineCase{"一心一意 common\n画龙点睛\n", 2, "needs a grade after it: common, known or rare"},
                      BadLineCase{"一心一意 common\n画龙点睛 easy\n", 2, "common, known or rare, not \"easy\""},
                      BadLineCase{"@polyphonic 便\n一心一意 common\n家常便饭 common\n", 3,
                                  "\"家常便饭\" gives no reading for 便, which reads more than one way"},
                      BadLineCase{"一心一意 common\n家常便饭 common 便biàn\n", 2, "便 is given a reading but is not on"},
                      BadLineCase{"@polyphonic 便\n一心一意 common\n家常便饭 common 便biàn 饭fàn\n", 3,
                                  "饭 is given a reading but is not on"},
                      BadLineCase{"@polyphonic 便 长\n一心一意 common\n家常便饭 common 便biàn 长cháng\n", 3,
                                  "the reading \"长cháng\" is for a character the idiom does not hold"},
                      BadLineCase{"@polyphonic 便\n一心一意 common\n家常便饭 common 便\n", 3,
                                  "\"便\" is not a character followed by its pinyin"},
                      BadLineCase{"一心一意 common\n拔苗助长 common = 揠苗助\n", 2, "the variant \"揠苗助\" has 3 characters"},
                      BadLineCase{"一心一意 common\n心心相印 common = 一心一意\n", 2,
                                  "\"一心一意\" repeats an earlier line"},
                      BadLineCase{"一心一意 common\n心心相印 common :\n", 2, "has 0 characters, not 6 to 40"},
                      BadLineCase{"一心一意 common\n心心相印 common : 彼此心意相通。\n", 2,
                                  "ends with a punctuation mark"},
                      BadLineCase{"一心一意 common\n心心相印 common : xin xin xiang yin\n", 2, "holds Latin letters"},
                      BadLineCase{"一心一意 common\n@near 一心一意 画龙点睛\n", 2,
                                  "\"画龙点睛\" on the @near line is no idiom of the list"},
                      BadLineCase{"拔苗助长 common = 揠苗助长\n@near 拔苗助长 揠苗助长\n", 2,
                                  "\"揠苗助长\" on the @near line is a variant of \"拔苗助长\": name the main form"},
                      BadLineCase{"一心一意 common\n@near 一心一意\n", 2, "an @near line names two idioms or more"},
                      BadLineCase{"一心一意 common\n@near 一心一意 一心一意\n", 2, "\"一心一意\" is named twice"},
                      BadLineCase{"一心一意 common\n@near 一心一意 一心\n", 2, "the @near name \"一心\" has 2 characters"},
                      BadLineCase{"@nearby 一心一意\n一心一意 common\n", 1,
                                  "\"@nearby\" is not a directive of the list: @polyphonic or @near"}));

TEST(IdiomList, ShippedListIsClean) {
    std::vector<IdiomListProblem> problems;
    const IdiomList list = IdiomList::Load(QUILLFEN_IDIOMS_FILE, problems);
    for (const auto& p : problems) {
        ADD_FAILURE() << "line " << p.line << ": " << p.reason;
    }
    // An empty list would report no problems either, so the size is checked too.
    EXPECT_GT(list.Size(), 0u);
}
