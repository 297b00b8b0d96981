/*
 * Checks the board rules on small boards laid out by hand. Cells turns lines of text into board
 * cells, BoardWords::Find reads the words back, CellAt picks the blanks by place, and SecondFill
 * or Check is asked for its verdict. A blank is an index into the cells, so what it hides follows
 * from the layout above it. The last test needs no board, only an idiom and two level numbers.
 */
#include "BoardRules.h"
#include "Utf8.h"
#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

using namespace Quillfen::Content;
using namespace Quillfen::Content::Testing;

namespace {

// Lays out idioms as (text, across, x of the first character, y of the first character).
struct Line {
    const char* text;
    bool across;
    int x;
    int y;
};

std::vector<BoardCell> Cells(const std::vector<Line>& lines) {
    std::vector<BoardCell> cells;
    for (const Line& line : lines) {
        const auto chars = *SplitUtf8(line.text);
        for (int k = 0; k < 4; ++k) {
            const int x = line.across ? line.x + k : line.x;
            // Downward words lose y: 一泻千里 from (0, 5) takes (0, 5), (0, 4), (0, 3) and (0, 2).
            const int y = line.across ? line.y : line.y - k;
            bool known = false;
            for (const BoardCell& c : cells) known = known || (c.x == x && c.y == y);
            // A crossing is one cell and keeps the first line's character, so the lines must agree
            // there; two idioms crossing once give 7 cells.
            if (!known) cells.push_back({x, y, chars[static_cast<size_t>(k)]});
        }
    }
    return cells;
}

int CellAt(const std::vector<BoardCell>& cells, int x, int y) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].x == x && cells[i].y == y) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no cell at " << x << ", " << y;
    return 0;
}

}  // namespace

TEST(BoardRules, FindsTheSecondFillThatSwapsTwoBlanksIntoAnotherIdiom) {
    // 一日千里 across and 一泻千里 down share 一; with 日 and 泻 both blank, either way round reads.
    const auto cells = Cells({{"一日千里", true, 0, 5}, {"一泻千里", false, 0, 5}});
    const auto words = BoardWords::Find(cells);
    const BoardRules rules(ShippedIdioms());
    const auto other = rules.SecondFill(cells, words, {CellAt(cells, 1, 5), CellAt(cells, 0, 4)});
    ASSERT_TRUE(other.has_value());
    // 日 and 泻 trade places: the across word becomes 一泻千里 and the down word 一日千里, both idioms
    // though neither is the board's own answer for that line.
    EXPECT_EQ(*other, (std::vector<std::string>{"一泻千里", "一日千里"}));
    // With 千 blank instead of 泻, only the answer fits.
    EXPECT_FALSE(rules.SecondFill(cells, words, {CellAt(cells, 1, 5), CellAt(cells, 0, 3)}).has_value());
}

TEST(BoardRules, EqualCharactersInTheTrayAreOneFillWhicheverCellTakesWhich) {
    const auto cells = Cells({{"一心一意", true, 0, 5}, {"一帆风顺", false, 0, 5}});
    const auto words = BoardWords::Find(cells);
    // Both blanks hide 一, at the first and third place of 一心一意; exchanging them spells the same
    // words, so there is no second fill.
    EXPECT_FALSE(BoardRules(ShippedIdioms()).SecondFill(cells, words, {CellAt(cells, 0, 5), CellAt(cells, 2, 5)}));
}

TEST(BoardRules, NamesTwoFormsOfOneIdiomAsTwins) {
    // The two cross in their last character, 长 at (3, 5).
    const auto cells = Cells({{"拔苗助长", true, 0, 5}, {"揠苗助长", false, 3, 8}});
    const auto words = BoardWords::Find(cells);
    const auto problems = BoardRules(ShippedIdioms()).Check(cells, words, {0}, LevelBands::ForLevel(300));
    bool named = false;
    for (const BoardProblem& p : problems) {
        named = named || (p.rule == BoardRule::Twins && p.reason.find("two forms of one idiom") != std::string::npos);
    }
    EXPECT_TRUE(named);
}

TEST(BoardRules, AReadingClashIsAllowedWhereThePlaceAllowsIt) {
    // They cross in 便 at (4, 5), read biàn in the first and pián in the second; the blanks are 常
    // and 腹, so 便 stays in view.
    const auto cells = Cells({{"家常便饭", true, 2, 5}, {"大腹便便", false, 4, 7}});
    const auto words = BoardWords::Find(cells);
    const BoardRules rules(ShippedIdioms());
    const std::vector<int> blanks = {CellAt(cells, 3, 5), CellAt(cells, 4, 6)};
    // Levels 60 and 61 are the two sides of the change: one problem, then none.
    ASSERT_EQ(rules.Check(cells, words, blanks, LevelBands::ForLevel(60)).size(), 1u);
    EXPECT_TRUE(rules.Check(cells, words, blanks, LevelBands::ForLevel(61)).empty());
}

// Neither idiom's characters stand in code-point order, so the rule must order both to see it.
TEST(BoardRules, NamesTheSameCharactersReorderedAsTwinsInEitherOrderOnTheBoard) {
    std::vector<IdiomListProblem> listProblems;
    const IdiomList idioms = IdiomList::Parse("天长地久 common : 像天和地那样长久\n地久天长 common : 和天地一样长久\n", listProblems);
    ASSERT_TRUE(listProblems.empty());
    ASSERT_EQ(idioms.Size(), 2u);
    const BoardRules rules(idioms);
    for (const auto& [across, down] : {std::pair{"天长地久", "地久天长"}, std::pair{"地久天长", "天长地久"}}) {
        // Across from (0, 5), down from its third character, which begins the other.
        const auto cells = Cells({{across, true, 0, 5}, {down, false, 2, 5}});
        auto words = BoardWords::Find(cells);
        ASSERT_EQ(words.size(), 2u);
        // The second turn checks the same board with the two words swapped, so a rule that looked
        // at one order only would be caught.
        for (int turn = 0; turn < 2; ++turn) {
            int twins = 0;
            for (const BoardProblem& p : rules.Check(cells, words, {0}, LevelBands::ForLevel(300)))
                twins += p.rule == BoardRule::Twins && p.reason.find("the same characters reordered") != std::string::npos;
            // Exactly one: the pair is named once, not once for each word.
            EXPECT_EQ(twins, 1) << across << " across, " << down << " down, " << words[0].text << " first";
            std::swap(words[0], words[1]);
        }
    }
}

TEST(BoardRules, ADecoyThatSpellsAnotherIdiomInABlankIsASecondFillAndIsToldAsTheDecoys) {
    // 一日千里 across, 千军万马 down from its 千; 日 and 军 blank. A 泻 in the tray reads 一泻千里.
    const auto cells = Cells({{"一日千里", true, 0, 5}, {"千军万马", false, 2, 5}});
    const auto words = BoardWords::Find(cells);
    const BoardRules rules(ShippedIdioms());
    const std::vector<int> blanks = {CellAt(cells, 1, 5), CellAt(cells, 2, 4)};
    // With only 日 and 军 in the tray the answer is the one fill; the decoy 泻 can take 日's cell and
    // leave 日 over.
    EXPECT_FALSE(rules.SecondFill(cells, words, blanks).has_value());
    const auto other = rules.SecondFill(cells, words, blanks, {"泻"});
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ((*other)[0], "一泻千里");
    // A decoy that fits no line leaves the one fill alone.
    EXPECT_FALSE(rules.SecondFill(cells, words, blanks, {"海", "山"}).has_value());

    // The harmless 山 stands first, so the check has to go on to 泻.
    const auto problems = rules.Check(cells, words, blanks, LevelBands::ForLevel(1), {"山", "泻"});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rule, BoardRule::OneFill);
    EXPECT_EQ(problems[0].reason.rfind("with its decoys the tray fills the blanks in more than one way", 0), 0u)
        << problems[0].reason;
}

TEST(BoardRules, NamesTwoIdiomsOfANearSynonymGroupOnOneBoard) {
    // 神采飞扬 across and 神采奕奕 down share 神; neither a twin of the other nor a second fill.
    const auto cells = Cells({{"神采飞扬", true, 2, 5}, {"神采奕奕", false, 2, 5}});
    const auto words = BoardWords::Find(cells);
    // The blanks hide 飞 and the first 奕; swapped they would read 神采奕扬 and 神采飞奕, no idioms, so
    // near-synonyms is the one rule left to break.
    const auto problems =
        BoardRules(ShippedIdioms()).Check(cells, words, {CellAt(cells, 4, 5), CellAt(cells, 2, 3)}, LevelBands::ForLevel(31));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rule, BoardRule::NearSynonyms);
    EXPECT_EQ(problems[0].reason,
              "near-synonyms on one board: \"神采飞扬\" and \"神采奕奕\" share an @near group of the idiom list");
}

TEST(BoardRules, AnIdiomComesBackThirtyLevelsLaterAtTheSoonest) {
    struct Case {
        int earlier, level;
        bool refused;
    };
    // From 167, level 196 is 29 away and refused, while 197 is 30 away and allowed.
    for (const Case c : {Case{1, 2, true}, Case{167, 196, true}, Case{167, 197, false}, Case{79, 210, false},
                         Case{210, 211, true}}) {
        EXPECT_EQ(BoardRules::RepeatFault("旁征博引", c.earlier, c.level).has_value(), c.refused)
            << c.earlier << " then " << c.level;
    }
    // Also pins the singular, "1 level" and not "1 levels".
    EXPECT_EQ(BoardRules::RepeatFault("发号施令", 210, 211),
              "\"发号施令\" stands on level 210 too, 1 level away: an idiom comes back 30 levels later at the soonest");
}
