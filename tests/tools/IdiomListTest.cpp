#include "IdiomList.h"

#include <gtest/gtest.h>

using namespace Quillfen::Content;

namespace {

struct BadLineCase {
    const char* text;
    int line;
    const char* reason;
};

class IdiomListRejects : public ::testing::TestWithParam<BadLineCase> {};

}  // namespace

TEST(IdiomList, KeepsIdiomsAndSkipsNotesBlankLinesAndCarriageReturns) {
    std::vector<IdiomListProblem> problems;
    const IdiomList list = IdiomList::Parse("# a note\n一心一意\r\n\n画龙点睛\n", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_EQ(list.At(1).text, "画龙点睛");
    EXPECT_EQ(list.At(1).chars[3], "睛");
    EXPECT_EQ(list.IndexOf("一心一意"), 0u);
    EXPECT_FALSE(list.Contains("一心二意"));
}

TEST_P(IdiomListRejects, ReportsTheLineAndWhy) {
    std::vector<IdiomListProblem> problems;
    const IdiomList list = IdiomList::Parse(GetParam().text, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, GetParam().line);
    EXPECT_NE(problems[0].reason.find(GetParam().reason), std::string::npos) << problems[0].reason;
    EXPECT_EQ(list.Size(), 1u);   // the good line stays
}

INSTANTIATE_TEST_SUITE_P(BadLines, IdiomListRejects,
    ::testing::Values(BadLineCase{"一心一意\n画龙点\n", 2, "has 3 characters"},
                      BadLineCase{"一心一意\n画龙点睛啊\n", 2, "has 5 characters"},
                      BadLineCase{"一心一意\n一心，意\n", 2, "not four Han characters"},
                      BadLineCase{"abcd\n一心一意\n", 1, "not four Han characters"},
                      BadLineCase{"一心一意\n# note\n一心一意\n", 3, "repeats an earlier line"},
                      BadLineCase{"一心一意\n\xE4\xB8\n", 2, "not valid UTF-8"}));

TEST(IdiomList, ShippedListIsClean) {
    std::vector<IdiomListProblem> problems;
    const IdiomList list = IdiomList::Load(QUILLFEN_IDIOMS_FILE, problems);
    for (const auto& p : problems) {
        ADD_FAILURE() << "line " << p.line << ": " << p.reason;
    }
    EXPECT_GT(list.Size(), 0u);
}
