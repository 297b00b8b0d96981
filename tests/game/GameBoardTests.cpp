/*
 * Drives GameBoard through the steps of a level: building cells from a question, filling the tray,
 * restoring saved placements, then tapping, picking up and hinting until the board is won. Cells
 * and candidates share one numbering: a blank's candidate carries the index of its home cell, and
 * decoys are numbered on from the cell count. Placements are also written to MissionManager, whose
 * record maps a cell to the candidate in it, so many tests check the board and the record side by
 * side. The tray order is random, so tests either sort it or seed the engine's generator first.
 */
#include "game/GameBoard.h"

#include "engine/Random.h"

#include "game/GameTestSupport.h"
#include "game/MissionManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Quillfen;
using TapKind = GameBoard::TapKind;

namespace {

// Holds one question and one board, and builds them in the order the board needs. The helpers
// reduce a board to short values, a string of cell states and sorted index lists, so that an
// expectation shows the whole board at once.
class GameBoardTest : public Test::GameTest {
protected:
    // Builds the board as the screen does, from the mission record's answer state.
    void Build(std::vector<std::string> words, std::vector<int> answer, std::size_t slots = 12, int limit = 5) {
        question = Quillfen::Test::Question<QuestionMainTableDataItem>(1, std::move(words), std::move(answer));
        Rebuild(slots, limit);
    }
    // The same with decoys beside the blanks, in the tray with decoys.
    void BuildWithDecoys(std::vector<std::string> words, std::vector<int> answer, std::vector<std::string> decoys,
                         std::size_t slots = 18) {
        question = Quillfen::Test::Question<QuestionMainTableDataItem>(1, std::move(words), std::move(answer));
        question.Decoy = StringList(decoys);
        withDecoys = true;
        Rebuild(slots);
    }
    void Rebuild(std::size_t slots = 12, int limit = 5) {
        // The order matters: candidates are made from the cells' question, saved placements need
        // both cells and tray, and the cursor is chosen from the states that the placements leave.
        // The answer state is read from MissionManager each time, so a rebuild opens with what the
        // record holds at that moment.
        board.SetWrongLimit(limit);
        ASSERT_TRUE(board.InitChess(&question, "main:1"));
        board.InitCandidates(slots, withDecoys);
        board.InitAnswerState(MissionManager::Instance().AnswerStateDict());
        board.InitCursor();
    }
    // One letter a cell: F fixed, B blank, R right, W wrong.
    std::string States() const {
        std::string out;
        // The state's number picks the letter: 1 is F, 2 B, 3 R and 4 W. The clamp keeps the index
        // inside the string, and a state of 0 or less shows as a question mark.
        for (const BoardPiece& cell : board.Cells())
            out += "?FBRW"[std::clamp(static_cast<int>(cell.State), 0, 4)];
        return out;
    }
    // The home cells of the candidates in the tray, in increasing order.
    std::vector<int> InTray() const {
        // A placed candidate keeps its tray slot and is merely no longer Shown, so the filter is
        // what tells the tray's content from its size. Decoys are included, with their indexes
        // past the cells.
        std::vector<int> homes;
        for (const BoardPiece& c : board.Tray())
            if (c.Shown) homes.push_back(c.TargetIndex);
        std::sort(homes.begin(), homes.end());
        return homes;
    }
    // A reference to the live record, so a later call sees the placements made in between. Keys
    // are cell numbers as text, values are candidate indexes.
    const std::map<std::string, std::int32_t>& Record() const { return MissionManager::Instance().AnswerStateDict(); }
    // Selects the cell, then taps the candidate of that home.
    GameBoard::TapResult Put(int home, int cell) {
        // On a blank cell this only moves the cursor. On a wrong cell it also sends the character
        // there back to the tray, so the candidate then goes into an empty cell. Where a test
        // needs a wrong character replaced directly, it calls TapCandidate without this tap.
        board.TapCell(cell);
        return board.TapCandidate(home);
    }

    // The characters of the decoys in the tray, in increasing order of their index.
    std::vector<std::string> DecoysInTray() const {
        // Sorting the pairs compares the index first, so the words come out in the question's
        // decoy order whatever the shuffle did.
        std::vector<std::pair<int, std::string>> decoys;
        for (const BoardPiece& c : board.Tray())
            if (c.Shown && c.IsDecoy) decoys.emplace_back(c.TargetIndex, c.TargetWordStr);
        std::sort(decoys.begin(), decoys.end());
        std::vector<std::string> words;
        for (const auto& [index, word] : decoys) words.push_back(word);
        return words;
    }

    // The board is given the address of this object, so tests can change it in place and call
    // Rebuild to have the board read it again.
    QuestionMainTableDataItem question;
    GameBoard board;
    // Passed on by Rebuild as the tray mode. BuildWithDecoys turns it on and nothing turns it off
    // again within a test.
    bool withDecoys = false;
};

} // namespace

namespace {
struct FreshCase {
    std::vector<int> answer;
    // The cell expected to be selected once the board is built.
    int cursor;
};
class FreshBoardTest : public GameBoardTest, public ::testing::WithParamInterface<FreshCase> {};
} // namespace

TEST_P(FreshBoardTest, AFreshLevelHasEveryBlankEmptyEveryCandidateInTheTrayAndTheCursorOnTheFirstBlankAfterCellZero) {
    Build({"一", "二", "三", "四"}, GetParam().answer);
    std::vector<int> sorted = GetParam().answer;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(InTray(), sorted);
    for (int a : sorted) EXPECT_EQ(board.Cells()[a].State, PieceState::AnsBlank);
    EXPECT_EQ(board.Cursor(), GetParam().cursor);
    EXPECT_EQ(board.WrongCount(), 0);
    EXPECT_FALSE(board.IsWon());
}

// Blanks 0 and 2 put the cursor on 2, because the search starts after cell 0. With 0 as the only
// blank it comes round to 0. For the answer list 3, 1 it is 1: the order of the cells counts, not
// that of the list.
INSTANTIATE_TEST_SUITE_P(Cases, FreshBoardTest, ::testing::Values(
    FreshCase{{0, 2}, 2}, FreshCase{{0}, 0}, FreshCase{{3, 1}, 1}, FreshCase{{0, 3}, 3}));

// An unchanged order is a possible result of a shuffle, so the check for a different one holds
// only because the generator starts from a fixed seed.
TEST_F(GameBoardTest, TheTrayOrderIsDrawnFromTheEngineGenerator) {
    Build({"一", "二", "三", "四", "五", "六"}, {0, 1, 2, 3, 4, 5});
    std::vector<int> order;
    for (const BoardPiece& c : board.Tray()) order.push_back(c.TargetIndex);
    EXPECT_NE(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));   // seeded: a shuffle, not file order
    EXPECT_EQ(InTray(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GameBoardTest, AKeptTrayOrderIsTheTraysOrderAndLeavesTheGeneratorAsTheDrawWould) {
    question = Quillfen::Test::Question<QuestionMainTableDataItem>(1, {"一", "二", "三", "四", "五"}, {0, 2, 4});
    question.Decoy = StringList(std::vector<std::string>{"六", "七"});
    ASSERT_TRUE(board.InitChess(&question, "main:1"));
    // There are five cells, so decoy 0 has index 5 and decoy 1 has index 6. The list therefore
    // puts a decoy first, which the checks on the tray's front rely on.
    const std::vector<std::int32_t> kept{6, 4, 0, 5, 2};   // decoys 七 and 六 among the blanks' candidates
    board.InitCandidates(18, true, kept);
    // Taken right after the kept order was applied, because this call moves the generator on
    // itself. It equals the value after a real draw only if applying a kept order uses up as many
    // random numbers as drawing one.
    const float next = Engine::Random::Value();
    EXPECT_EQ(board.TrayOrder(), kept);
    EXPECT_EQ(board.Tray().front().TargetWordStr, "七");
    EXPECT_TRUE(board.Tray().front().IsDecoy);
    EXPECT_EQ(board.Cells()[4].State, PieceState::AnsBlank);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Warning, "tray")) << log.Dump();
    // The same generator drawing afresh ends where the kept order left it.
    Engine::Random::Seed(12345);   // the fixture's seed
    board.InitCandidates(18, true);
    EXPECT_EQ(Engine::Random::Value(), next);
}

namespace {
// A kept order that does not fit the tray, and the part of the warning that tells why.
struct BadOrderCase {
    const char* name;
    std::vector<std::int32_t> order;
    std::size_t slots;
    const char* why;   // in the warning
};
class BadTrayOrderTest : public GameBoardTest, public ::testing::WithParamInterface<BadOrderCase> {};
} // namespace

TEST_P(BadTrayOrderTest, IsLeftWithAWarningAndTheTrayIsDrawnAsWithoutOne) {
    // Blanks 0, 2 and 4, decoys 5 and 6.
    question = Quillfen::Test::Question<QuestionMainTableDataItem>(1, {"一", "二", "三", "四", "五"}, {0, 2, 4});
    question.Decoy = StringList(std::vector<std::string>{"六", "七"});
    ASSERT_TRUE(board.InitChess(&question, "main:1"));
    // Both builds start from the same seed, the first without a kept order. Equal results show
    // that a refused order leaves no trace in the tray that is drawn instead.
    Engine::Random::Seed(12345);   // the fixture's seed
    board.InitCandidates(GetParam().slots, true);
    const std::vector<std::int32_t> drawn = board.TrayOrder();
    Engine::Random::Seed(12345);   // the fixture's seed
    board.InitCandidates(GetParam().slots, true, GetParam().order);
    EXPECT_EQ(board.TrayOrder(), drawn);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "kept tray order of question main:1 " + std::string(GetParam().why)))
        << log.Dump();
}

// The full tray has five candidates: 0, 2, 4 and the decoys 5 and 6. Candidate 1 belongs to a
// fixed cell, and 7 is one past the last decoy. The last case has four slots and four valid,
// different names, but 4 is missing while both decoys are in, and a blank without its candidate
// could not be filled.
INSTANTIATE_TEST_SUITE_P(Cases, BadTrayOrderTest, ::testing::Values(
    BadOrderCase{"OneShort", {6, 4, 0, 5}, 18, "has 4 slots, the tray 5"},
    BadOrderCase{"OneTooMany", {6, 4, 0, 5, 2, 1}, 18, "has 6 slots, the tray 5"},
    BadOrderCase{"ARepeat", {6, 4, 0, 4, 2}, 18, "names candidate 4 twice"},
    BadOrderCase{"AFixedCell", {6, 4, 0, 5, 1}, 18, "names candidate 1, none of this tray's"},
    BadOrderCase{"PastTheDecoys", {7, 4, 0, 5, 2}, 18, "names candidate 7, none of this tray's"},
    BadOrderCase{"NegativeHome", {-1, 4, 0, 5, 2}, 18, "names candidate -1"},
    BadOrderCase{"ADecoyInABlanksSlot", {0, 2, 5, 6}, 4, "leaves out a blank's candidate for a decoy"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameBoardTest, ATrayKeptInTheOtherTrayModeIsDrawnAfreshWithoutAWarning) {
    question = Quillfen::Test::Question<QuestionMainTableDataItem>(1, {"一", "二", "三", "四", "五"}, {0, 2, 4});
    question.Decoy = StringList(std::vector<std::string>{"六"});
    ASSERT_TRUE(board.InitChess(&question, "main:1"));
    // The kept list has four entries with decoy 5 among them, while the tray without decoys needs
    // three. This is what a change of tray mode leaves behind, so it is logged as information and
    // not as a damaged order.
    board.InitCandidates(18, false, {5, 4, 0, 2});
    EXPECT_EQ(board.TrayOrder().size(), 3u);
    // The other way round: a list of the three blanks' candidates meets a tray that also takes the
    // decoy.
    board.InitCandidates(18, true, {4, 0, 2});
    EXPECT_EQ(board.TrayOrder().size(), 4u);
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Warning, "tray")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Info, "kept in the other tray mode")) << log.Dump();
}

TEST_F(GameBoardTest, ARightCandidateMovesTheCursorOnFromItsHomeWrappingRoundThenToTheFirstWrongCell) {
    Build({"一", "二", "三", "四", "五"}, {0, 1, 3});
    EXPECT_EQ(board.Cursor(), 1);
    EXPECT_EQ(Put(3, 3).kind, TapKind::Right);
    EXPECT_EQ(board.Cursor(), 0);   // after home 3: 4 is solid, wrap to 0
    EXPECT_EQ(Put(1, 0).kind, TapKind::Wrong);
    EXPECT_EQ(board.Cursor(), 0);   // stays on the wrong cell
    board.TapCell(1);
    const GameBoard::TapResult last = board.TapCandidate(0);
    EXPECT_EQ(last.kind, TapKind::Wrong);   // 一 into 二's cell
    EXPECT_EQ(States(), "WWFRF");
    // Cell 0 is wrong as well and comes earlier, but a wrong placement leaves the cursor on the
    // cell it was made in.
    EXPECT_EQ(board.Cursor(), 1);
    // Candidate 1 lies in cell 0 and candidate 0 in cell 1, so the record shows them crossed.
    // Wrong placements are kept just as right ones are.
    EXPECT_EQ(Record(), (std::map<std::string, std::int32_t>{{"0", 1}, {"1", 0}, {"3", 3}}));
}

TEST_F(GameBoardTest, TheLastRightCharacterWinsAndAWonBoardTakesNoMoreCandidates) {
    Build({"一", "二", "三"}, {0, 2});
    EXPECT_FALSE(Put(2, 2).won);
    const GameBoard::TapResult last = Put(0, 0);
    EXPECT_EQ(last.kind, TapKind::Right);
    EXPECT_TRUE(last.won);
    EXPECT_TRUE(board.IsWon());
    // With the board won there is no cell left to select, so the cursor is an empty optional and
    // not some index.
    EXPECT_EQ(board.Cursor(), std::nullopt);
    EXPECT_EQ(board.TapCandidate(0).kind, TapKind::Nothing);
}

namespace {
// Blanks 0 to 3: the wrong placements first (candidate into cell), then the right ones; the last
// right placement fills the last blank while the wrong cells still stand.
struct FilledWithWrongCase {
    const char* name;
    // Each pair is a candidate followed by the cell it goes into, in the order they are played.
    std::vector<std::pair<int, int>> wrong, right;
    int firstWrong;
    std::string states;
    // GoogleTest finds this by argument lookup and prints the case's name in a failure, in place
    // of the raw bytes of the struct.
    friend void PrintTo(const FilledWithWrongCase& c, std::ostream* os) { *os << c.name; }
};
class FilledWithWrongTest : public GameBoardTest, public ::testing::WithParamInterface<FilledWithWrongCase> {};
} // namespace

TEST_P(FilledWithWrongTest, ABoardWithEveryBlankFilledButAWrongCharacterIsNotWonAndTheCursorGoesToTheWrongCell) {
    const FilledWithWrongCase& c = GetParam();
    Build({"一", "二", "三", "四", "五"}, {0, 1, 2, 3});
    for (const auto& [candidate, cell] : c.wrong) ASSERT_EQ(Put(candidate, cell).kind, TapKind::Wrong);
    GameBoard::TapResult last;
    // The result is assigned inside the assertion so that the last placement, the one that fills
    // the board, can be looked at after the loop.
    for (const auto& [candidate, cell] : c.right) ASSERT_EQ((last = Put(candidate, cell)).kind, TapKind::Right);
    EXPECT_EQ(States(), c.states);
    EXPECT_FALSE(last.won);
    EXPECT_FALSE(board.IsWon());
    EXPECT_EQ(board.Cursor(), c.firstWrong);

    // Each wrong character taken back and the right one put in: now the board is won.
    for (const auto& [candidate, cell] : c.wrong) board.TapCell(cell);
    // Runs only after all wrong cells were emptied. With two characters swapped, the right
    // candidate of cell 1 sits in cell 2, so repairing the cells one at a time would look for a
    // candidate that is not in the tray.
    for (const auto& [candidate, cell] : c.wrong) last = Put(cell, cell);
    EXPECT_TRUE(last.won);
    EXPECT_TRUE(board.IsWon());
}

// In the first case candidate 1 goes into cell 2 and 2 into cell 1, then 0 and 3 go home, giving
// RWWRF with the fixed fifth cell. The cursor lands on 1, the first wrong cell. In the second,
// three candidates each sit in another's cell and the cursor goes to 0.
INSTANTIATE_TEST_SUITE_P(Cases, FilledWithWrongTest, ::testing::Values(
    FilledWithWrongCase{"TwoSwapped", {{1, 2}, {2, 1}}, {{0, 0}, {3, 3}}, 1, "RWWRF"},
    FilledWithWrongCase{"ThreeInACircle", {{1, 0}, {2, 1}, {0, 2}}, {{3, 3}}, 0, "WWWRF"}),
    [](const auto& test) { return std::string(test.param.name); });

// A placement is judged by its character, not by the candidate's home: candidate 2 in cell 0 is
// right because both hold the same one.
TEST_F(GameBoardTest, EitherOfTwoCandidatesWithTheSameCharacterIsRightInEitherBlank) {
    Build({"水", "一", "水"}, {0, 2});
    EXPECT_EQ(Put(2, 0).kind, TapKind::Right);
    EXPECT_EQ(Put(0, 2).kind, TapKind::Right);
    EXPECT_TRUE(board.IsWon());
}

TEST_F(GameBoardTest, TheWrongLimitResetsTheCountAndTheNextWrongCountsOne) {
    Build({"一", "二", "三", "四"}, {0, 1}, 12, 3);
    std::vector<bool> limits;
    for (int i = 0; i < 4; ++i) {
        // The wrong placements count 1, 2 and 3; the third reaches the limit, reports it and sets
        // the count back to 0, so the fourth counts 1 again.
        limits.push_back(Put(1, 0).wrongLimit);   // 二 into 一's cell
        board.TapCell(0);                         // taken back for the next try
    }
    EXPECT_EQ(limits, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(board.WrongCount(), 1);
}

TEST_F(GameBoardTest, TappingARightOrASolidCellChangesNothing) {
    Build({"一", "二", "三"}, {0, 2});
    Put(0, 0);
    const std::string before = States();
    const auto cursor = board.Cursor();
    // Cell 0 holds its right character and cell 1 is fixed. Neither tap may take the cursor away
    // from cell 2, where the right placement moved it.
    EXPECT_EQ(board.TapCell(0).kind, TapKind::Nothing);
    EXPECT_EQ(board.TapCell(1).kind, TapKind::Nothing);
    EXPECT_EQ(States(), before);
    EXPECT_EQ(board.Cursor(), cursor);
    EXPECT_TRUE(log.Contains("ZZ[PieceItem]: 正确答案，点击无用"));
    EXPECT_TRUE(log.Contains("ZZ[PieceItem]: 固定，点击无用"));
}

TEST_F(GameBoardTest, TappingAWrongCellReturnsItsCharacterBlanksAndSelectsItAndTheRecordLosesIt) {
    Build({"一", "二", "三"}, {0, 2});
    Put(0, 2);
    EXPECT_EQ(States(), "BFW");
    // Moves the cursor off the wrong cell first. Otherwise the later check that picking up selects
    // cell 2 would pass without the tap having moved anything.
    board.TapCell(0);
    EXPECT_EQ(board.TapCell(2).kind, TapKind::PickedUp);
    EXPECT_EQ(States(), "BFB");
    EXPECT_EQ(board.Cursor(), 2);
    EXPECT_EQ(InTray(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(Record().empty());
}

TEST_F(GameBoardTest, ACandidatePutIntoAWrongCellSendsTheWrongOneBackToTheTray) {
    Build({"一", "二", "三", "四"}, {0, 2, 3});
    Put(3, 2);   // wrong, cursor stays on 2
    EXPECT_EQ(InTray(), (std::vector<int>{0, 2}));
    // Tapped without selecting the cell again, so the swap happens in one step: 3 returns to the
    // tray as 0 leaves it, and the record's entry for cell 2 is overwritten.
    EXPECT_EQ(board.TapCandidate(0).kind, TapKind::Wrong);
    EXPECT_EQ(InTray(), (std::vector<int>{2, 3}));
    EXPECT_EQ(board.Cells()[2].FilledWordStr, "一");
    EXPECT_EQ(Record(), (std::map<std::string, std::int32_t>{{"2", 0}}));
}

TEST_F(GameBoardTest, ACandidateTakenBackAndPutElsewhereIsNotShownAgainByItsFirstCell) {
    // b wrongly into A, taken back, b into C, then anything into A: b must stay in C only.
    Build({"甲", "乙", "丙", "丁"}, {0, 1, 2, 3});
    const int a = 0, b = 1, c = 3;
    Put(b, a);
    board.TapCell(a);                 // b goes back to the tray
    EXPECT_EQ(Put(b, c).kind, TapKind::Wrong);
    // Cell a held b before. Filling it again must not act on that old content, since b now lies in
    // cell c and would otherwise be in two places.
    EXPECT_EQ(Put(0, a).kind, TapKind::Right);
    EXPECT_EQ(InTray(), (std::vector<int>{2, 3}));   // b is not back in the tray
    // A candidate that is not in the tray cannot be played, even though the test still names it by
    // its index.
    EXPECT_EQ(board.TapCandidate(b).kind, TapKind::Nothing);
    EXPECT_EQ(board.Cells()[c].FilledWordStr, "乙");
}

TEST_F(GameBoardTest, ASavedBoardOpensAsItWasLeftAndOneWithEveryBlankRightIsWonOnOpening) {
    // The candidate comes first, then the cell: 2 into cell 0 is wrong, and 3 into cell 3 below is
    // right. Cell 2 stays blank, which gives WFBR with the cursor on 2.
    MissionManager::Instance().PutDownPiece(2, 0);
    MissionManager::Instance().PutDownPiece(3, 3);
    Build({"一", "二", "三", "四"}, {0, 2, 3});
    EXPECT_EQ(States(), "WFBR");
    EXPECT_EQ(board.Cells()[0].FilledWordStr, "三");
    EXPECT_EQ(InTray(), (std::vector<int>{0}));
    EXPECT_EQ(board.Cursor(), 2);

    // Replaces the wrong entry for cell 0, and the next line fills the last blank. The record
    // alone is changed, so the win is found while the board opens and not through a tap.
    MissionManager::Instance().PutDownPiece(0, 0);
    MissionManager::Instance().PutDownPiece(2, 2);
    Rebuild();
    EXPECT_EQ(States(), "RFRR");
    EXPECT_TRUE(board.IsWon());
}

TEST_F(GameBoardTest, BlanksBeyondTheTraySlotsStayFixedCharacters) {
    // Four blanks meet two tray slots. Only the numbers of blank and fixed cells are checked, not
    // which of the four were chosen.
    Build({"一", "二", "三", "四"}, {0, 1, 2, 3}, 2);
    EXPECT_EQ(board.Tray().size(), 2u);
    const std::string states = States();
    EXPECT_EQ(std::count(states.begin(), states.end(), 'B'), 2);
    EXPECT_EQ(std::count(states.begin(), states.end(), 'F'), 2);
}

namespace {
// One entry of a saved answer state, given as raw key text and value so that keys which are not
// numbers can be written too.
struct BadStateCase {
    std::string name;
    std::string key;
    int value;
};
class BadSavedStateTest : public GameBoardTest, public ::testing::WithParamInterface<BadStateCase> {};
} // namespace

TEST_P(BadSavedStateTest, AnEntryTheQuestionLacksIsLeftOutWithALogLineAndTheRestOpens) {
    // The record is put together as text because the entry may have a key that PutDownPiece, which
    // is called with numbers, could not produce. The sound entry for cell 2 stands beside it to
    // show that one bad entry does not cost the others.
    StoreMissionRecord(R"({"CurrentLevel":1,"AlterId":0,"AnswerStateDict":{"2":2,")" + GetParam().key +
                       "\":" + std::to_string(GetParam().value) + R"(},"AlterStateDict":{}})");
    Build({"一", "二", "三", "四"}, {0, 2, 3});
    EXPECT_EQ(States(), "BFRB");
    EXPECT_EQ(InTray(), (std::vector<int>{0, 3}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "left out")) << log.Dump();
    EXPECT_EQ(Put(3, 3).kind, TapKind::Right);   // the board plays on
}

// The cells are 0 to 3 and cell 1 is fixed, so key 1 names no blank and value 1 names no
// candidate. In the last case candidate 2 already lies in cell 2, and a candidate can be in one
// cell only, so the entry for cell 3 goes.
INSTANTIATE_TEST_SUITE_P(Cases, BadSavedStateTest, ::testing::Values(
    BadStateCase{"CellPastTheEnd", "9", 0}, BadStateCase{"KeyNotANumber", "x1", 0},
    BadStateCase{"NegativeKey", "-1", 0}, BadStateCase{"SolidCell", "1", 0},
    BadStateCase{"CandidateMissing", "0", 1}, BadStateCase{"CandidateFarOff", "0", 99},
    BadStateCase{"NegativeCandidate", "0", -5}, BadStateCase{"CandidateUsedTwice", "3", 2}),
    [](const auto& test) { return test.param.name; });

namespace {
struct BadQuestionCase {
    std::string name;
    // Changes one thing in a question that is otherwise well formed, so a refusal can be put down
    // to that change.
    std::function<void(QuestionMainTableDataItem&)> spoil;
};
class BadQuestionTest : public GameBoardTest, public ::testing::WithParamInterface<BadQuestionCase> {};
} // namespace

TEST_P(BadQuestionTest, ABadlyFormedQuestionBuildsNoBoardAndTapsReadNothing) {
    question = Quillfen::Test::Question<QuestionMainTableDataItem>(1, {"一", "二", "三"}, {0, 2});
    GetParam().spoil(question);
    // Gives the record a placement, so that InitAnswerState has an entry to apply although no
    // cells were built.
    MissionManager::Instance().PutDownPiece(0, 0);
    EXPECT_FALSE(board.InitChess(&question, "main:1"));
    // The remaining steps are called in spite of the failed InitChess. They have to cope with a
    // board without cells and leave cells and tray empty.
    board.InitCandidates(12);
    board.InitAnswerState(MissionManager::Instance().AnswerStateDict());
    board.InitCursor();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "表配错了")) << log.Dump();
    EXPECT_TRUE(board.Cells().empty());
    EXPECT_TRUE(board.Tray().empty());
    EXPECT_FALSE(board.IsWon());
    EXPECT_EQ(board.TapCell(0).kind, TapKind::Nothing);
    EXPECT_EQ(board.TapCandidate(0).kind, TapKind::Nothing);
}

// The question has cells 0 to 2 and blanks 0 and 2. Posy one shorter or Word one longer breaks
// their equal lengths, answers 3 and -1 lie just outside the cells, and a second 0 would blank the
// same cell twice.
INSTANTIATE_TEST_SUITE_P(Cases, BadQuestionTest, ::testing::Values(
    BadQuestionCase{"ShortPosy", [](auto& q) { q.Posy.pop_back(); }},
    BadQuestionCase{"LongWord", [](auto& q) { q.Word.push_back("四"); }},
    BadQuestionCase{"AnswerPastTheEnd", [](auto& q) { q.Answer.push_back(3); }},
    BadQuestionCase{"NegativeAnswer", [](auto& q) { q.Answer.push_back(-1); }},
    BadQuestionCase{"AnswerTwice", [](auto& q) { q.Answer.push_back(0); }}),
    [](const auto& test) { return test.param.name; });

// A null question is refused like a badly formed one, and the later steps may still be called.
TEST_F(GameBoardTest, AMissingQuestionBuildsNoBoard) {
    EXPECT_FALSE(board.InitChess(nullptr, "main:0"));
    board.InitCandidates(12);
    board.InitCursor();
    EXPECT_FALSE(board.IsBuilt());
    EXPECT_FALSE(board.IsWon());
}

TEST_F(GameBoardTest, PickingUpACellThatHoldsNothingOrACandidateTheTrayLacksIsLoggedAndChangesNothing) {
    Build({"一", "二", "三", "四"}, {1, 3});
    EXPECT_EQ(board.PickUpPiece(1).kind, TapKind::Nothing);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "目标棋子没有被填入"));

    Put(3, 1);   // cell 1 last held candidate 3
    // Takes the entry out of the record only; the board is not told. The rebuild then has no saved
    // placement for cell 1, and what the pickup below meets is the cell's own memory of candidate
    // 3.
    MissionManager::Instance().PickUpPiece(1);
    // Cell 3 is fixed in this question, so its tray holds candidates 1 and 2 only. The pickup has
    // to find that out and leave the cells as FBBF.
    question = Quillfen::Test::Question<QuestionMainTableDataItem>(2, {"一", "二", "三", "四"}, {1, 2});
    Rebuild();   // the same cells, another tray: candidate 3 is gone
    EXPECT_EQ(board.PickUpPiece(1).kind, TapKind::Nothing);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "拾取的棋子于候选棋子不匹配"));
    EXPECT_EQ(States(), "FBBF");
}

// ---- the hint ---------------------------------------------------------------------------------

namespace {
struct HintCase {
    const char* name;
    std::vector<std::string> words;
    std::vector<int> answer;
    // Takes the base fixture because HintTest is declared further down; the functions in the table
    // cast to it.
    std::function<void(GameBoardTest&)> before;   // taps that set the board up; the last selects
    int cell;                                     // the cursor cell the hint reveals; -1 for none
    int candidate;                                // the candidate it puts there
    std::string states;                           // the board after the hint
    std::vector<int> inTray;
    std::map<std::string, std::int32_t> record;
    bool won;
    friend void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }
};

// Makes two protected members of the fixture public, since the functions in the case table are not
// members and could not reach them otherwise.
class HintTest : public GameBoardTest, public ::testing::WithParamInterface<HintCase> {
public:
    using GameBoardTest::board;
    using GameBoardTest::Put;
};
} // namespace

TEST_P(HintTest, PutsTheRightCandidateIntoTheCursorCellAsATapWouldAndRecordsIt) {
    const HintCase& c = GetParam();
    Build(c.words, c.answer);
    if (c.before) c.before(*this);
    // Some cases set the board up with wrong placements, so the count is compared with its value
    // before the hint and not with 0.
    const int wrongBefore = board.WrongCount();
    // Asked before Hint(), which fills the cell and moves the cursor on. The two calls together
    // show that the hint plays the very candidate that was found.
    const std::optional<GameBoard::HintSource> source = board.FindHint();
    const GameBoard::TapResult result = board.Hint();
    if (c.cell < 0) {
        EXPECT_FALSE(source);
        EXPECT_EQ(result.kind, TapKind::Nothing);
    } else {
        ASSERT_TRUE(source);
        EXPECT_EQ(source->candidate, c.candidate);
        EXPECT_EQ(result.kind, TapKind::Right);
        EXPECT_EQ(result.cell, c.cell);
        EXPECT_EQ(board.Cells()[c.cell].FillIndex, c.candidate);
    }
    EXPECT_EQ(States(), c.states);
    EXPECT_EQ(InTray(), c.inTray);
    EXPECT_EQ(Record(), c.record);
    EXPECT_EQ(result.won, c.won);
    EXPECT_EQ(board.WrongCount(), wrongBefore) << "a hint is never a wrong placement";
}

// A null setup leaves the cursor where the build put it, on cell 2 for blanks 0 and 2. The other
// cases cover where the right character can come from: the cell's own candidate, a twin, or a
// candidate taken out of a wrong cell. The record shows what moved: in the twin case cell 0 holds
// 2 while cell 3 keeps the wrong 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintTest,
    ::testing::Values(
        HintCase{"OwnCandidateFromTheTray", {"一", "二", "三"}, {0, 2}, nullptr, 2, 2, "BFR", {0}, {{"2", 2}}, false},
        HintCase{"TheLastBlankWins", {"一", "二", "三"}, {0, 2},
                 [](GameBoardTest& test) { static_cast<HintTest&>(test).Put(2, 2); },
                 0, 0, "RFR", {}, {{"0", 0}, {"2", 2}}, true},
        // Its own candidate sits wrongly elsewhere, but a twin of its character is in the tray.
        HintCase{"ATwinFromTheTray", {"水", "一", "水", "二"}, {0, 2, 3},
                 [](GameBoardTest& test) {
                     auto& h = static_cast<HintTest&>(test);
                     h.Put(0, 3);            // 水 of cell 0 wrongly into 二's cell
                     h.board.TapCell(0);
                 },
                 0, 2, "RFBW", {3}, {{"0", 2}, {"3", 0}}, false},
        // The only right candidate sits in a wrong cell: taken back from there first.
        HintCase{"TakenBackFromAWrongCell", {"甲", "乙", "丙"}, {0, 2},
                 [](GameBoardTest& test) {
                     auto& h = static_cast<HintTest&>(test);
                     h.Put(0, 2);            // 甲 wrongly into 丙's cell
                     // Selects the blank whose candidate is in use. The hint has to empty cell 2
                     // for it, so the expected board shows cell 2 blank again and the record has
                     // lost that entry.
                     h.board.TapCell(0);
                 },
                 0, 0, "RFB", {2}, {{"0", 0}}, false},
        // On a wrong cell: the wrong character goes back to the tray.
        HintCase{"OnAWrongCell", {"甲", "乙", "丙"}, {0, 2},
                 [](GameBoardTest& test) { static_cast<HintTest&>(test).Put(2, 0); }, 0, 0, "RFB", {2}, {{"0", 0}}, false},
        // Nothing to reveal: a won board (no cursor) changes nothing.
        HintCase{"AWonBoard", {"一", "二", "三"}, {0, 2},
                 [](GameBoardTest& test) {
                     // The board is won by these two placements, yet the case expects won to be
                     // false: the flag belongs to the single action, and a hint that does nothing
                     // wins nothing.
                     auto& h = static_cast<HintTest&>(test);
                     h.Put(0, 0);
                     h.Put(2, 2);
                 },
                 -1, -1, "RFR", {}, {{"0", 0}, {"2", 2}}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// No build step was called at all, so there are neither cells nor a cursor to work from.
TEST_F(GameBoardTest, AHintOnABoardNotBuiltRevealsNothing) {
    EXPECT_FALSE(board.FindHint());
    EXPECT_EQ(board.Hint().kind, TapKind::Nothing);
    EXPECT_TRUE(Record().empty());
}

// ---- decoys -----------------------------------------------------------------------------------

TEST_F(GameBoardTest, TheClassicTrayOfAQuestionWithDecoysHoldsTheBlanksOnlyInTheOrderItAlwaysDrew) {
    const std::vector<std::string> words = {"一", "二", "三", "四", "五", "六"};
    Engine::Random::Seed(77);
    Build(words, {0, 2, 3, 5});
    std::vector<int> before;
    for (const BoardPiece& c : board.Tray()) before.push_back(c.TargetIndex);

    // Changed in the question the board already points to. The tray mode stays without decoys, so
    // with the same seed the order must come out as before: decoys that are left out may not use
    // up random numbers ahead of the draw.
    question.Decoy = {"七", "八"};
    Engine::Random::Seed(77);
    Rebuild();
    std::vector<int> classic;
    for (const BoardPiece& c : board.Tray()) classic.push_back(c.TargetIndex);
    EXPECT_EQ(classic, before);
    EXPECT_TRUE(DecoysInTray().empty());
    // The slots a tray needs in each mode: the four blanks alone, or four blanks and two decoys.
    EXPECT_EQ(board.TrayNeeds(false), 4u);
    EXPECT_EQ(board.TrayNeeds(true), 6u);
}

TEST_F(GameBoardTest, DecoysJoinTheTrayKnownByIndexesPastTheCellsAndMixedAmongTheCandidates) {
    BuildWithDecoys({"一", "二", "三", "四"}, {1, 3}, {"五", "六", "七"});
    EXPECT_EQ(InTray(), (std::vector<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"五", "六", "七"}));
    // Four cells take the indexes 0 to 3, so the three decoys become 4, 5 and 6, and the index
    // alone tells a decoy from a blank's candidate.
    for (const BoardPiece& c : board.Tray()) EXPECT_EQ(c.IsDecoy, c.TargetIndex >= 4) << c.TargetWordStr;
    EXPECT_EQ(States(), "FBFB");   // a decoy blanks no cell
    // They are drawn among the candidates, not put behind them.
    bool decoyFirst = false;
    // A single shuffle may well begin with a blank's candidate, so sixteen fixed seeds are tried
    // and one tray that starts with a decoy is enough.
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        Engine::Random::Seed(seed);
        Rebuild(18);
        decoyFirst = decoyFirst || board.Tray().front().IsDecoy;
    }
    EXPECT_TRUE(decoyFirst);
}

TEST_F(GameBoardTest, ADecoyPutIntoACellIsAWrongPlacementAndTappingTheCellTakesItBack) {
    BuildWithDecoys({"一", "二", "三", "四"}, {1, 3}, {"五"});
    const GameBoard::TapResult wrong = Put(4, 1);
    EXPECT_EQ(wrong.kind, TapKind::Wrong);
    EXPECT_EQ(wrong.cell, 1);
    EXPECT_EQ(board.WrongCount(), 1);
    EXPECT_EQ(States(), "FWFB");
    EXPECT_EQ(board.Cells()[1].FilledWordStr, "五");
    // The decoy is saved under its index, 4 cells plus place 0, in the same form as any other
    // candidate. That is what lets a saved board restore it.
    EXPECT_EQ(Record(), (std::map<std::string, std::int32_t>{{"1", 4}}));
    EXPECT_TRUE(DecoysInTray().empty());

    EXPECT_EQ(board.TapCell(1).kind, TapKind::PickedUp);
    EXPECT_EQ(States(), "FBFB");
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"五"}));
    EXPECT_TRUE(Record().empty());
    EXPECT_EQ(board.Cursor(), 1);
    // The right one wins only with every blank right; the decoy is left over in the tray.
    EXPECT_EQ(Put(1, 1).kind, TapKind::Right);
    EXPECT_TRUE(Put(3, 3).won);
    // Decoys do not have to be used up: the win depends on the blanks, and the tray may still show
    // characters.
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"五"}));
}

TEST_F(GameBoardTest, ARightCandidatePutOverADecoySendsTheDecoyBackToTheTray) {
    BuildWithDecoys({"一", "二", "三", "四"}, {1, 3}, {"五", "六"});
    Put(5, 1);                    // 六 wrongly into 二's cell; the cursor stays on it
    // No tap on the cell comes first, so the right placement itself has to send index 5, the
    // second decoy, back to the tray.
    EXPECT_EQ(board.TapCandidate(1).kind, TapKind::Right);
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"五", "六"}));
    EXPECT_EQ(Record(), (std::map<std::string, std::int32_t>{{"1", 1}}));
}

TEST_F(GameBoardTest, TheHintNeverUsesADecoyAndReplacesOneInTheCursorCell) {
    BuildWithDecoys({"一", "二", "三"}, {0, 2}, {"四", "五", "六", "七", "八"});
    // The hint works on the cursor's cell, so the cursor is checked first. The two blanks'
    // candidates stand among five decoys, and only candidate 2 may be found.
    ASSERT_EQ(board.Cursor(), 2);
    ASSERT_TRUE(board.FindHint());
    EXPECT_EQ(board.FindHint()->candidate, 2);
    EXPECT_EQ(board.Hint().kind, TapKind::Right);
    // A decoy in the cursor cell: the hint puts the right character there and the decoy goes back.
    Put(5, 0);                    // 六, decoy 2 past the three cells, into 一's cell
    ASSERT_EQ(board.Cursor(), 0);
    const GameBoard::TapResult hint = board.Hint();
    EXPECT_EQ(hint.kind, TapKind::Right);
    // Cell 2 was filled by the first hint, so replacing the decoy in cell 0 completes the board.
    EXPECT_TRUE(hint.won);
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"四", "五", "六", "七", "八"}));
    EXPECT_EQ(Record(), (std::map<std::string, std::int32_t>{{"0", 0}, {"2", 2}}));
}

TEST_F(GameBoardTest, ASavedBoardWithADecoyInACellOpensAsItWasLeft) {
    MissionManager::Instance().PutDownPiece(5, 3);   // the second decoy in 四's cell
    MissionManager::Instance().PutDownPiece(1, 1);
    question = Quillfen::Test::Question<QuestionMainTableDataItem>(1, {"一", "二", "三", "四"}, {1, 3});
    question.Decoy = {"五", "六"};
    ASSERT_TRUE(board.InitChess(&question, "main:1"));
    // Asked as soon as the cells exist and before the tray is filled: the board needs only the
    // cell count to see that 5 lies past them. The tray mode chosen below has to include decoys,
    // or the saved one could not be restored.
    EXPECT_TRUE(board.HoldsDecoy(MissionManager::Instance().AnswerStateDict()));
    withDecoys = true;
    Rebuild(18);
    EXPECT_EQ(States(), "FRFW");
    EXPECT_EQ(board.Cells()[3].FilledWordStr, "六");
    EXPECT_EQ(board.Cells()[3].FillIndex, 5);
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"五"}));
    // Cell 1 is right and cell 3 is filled, so no blank is left and the cursor goes to the wrong
    // cell.
    EXPECT_EQ(board.Cursor(), 3);
    EXPECT_EQ(board.TapCell(3).kind, TapKind::PickedUp);   // and it can be taken back
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"五", "六"}));

    // Without a decoy in a cell the record names none.
    MissionManager::Instance().PutDownPiece(3, 3);
    // The entry for cell 3 was just replaced by its own candidate. The answer follows the record
    // passed in, not the cells of the board, which was not rebuilt.
    EXPECT_FALSE(board.HoldsDecoy(MissionManager::Instance().AnswerStateDict()));
}

TEST_F(GameBoardTest, DecoysTakeOnlyTheSlotsTheBlanksLeave) {
    // Three blanks leave one of the four slots, and it goes to the first decoy of the list, index
    // 4.
    BuildWithDecoys({"一", "二", "三", "四"}, {0, 1, 3}, {"五", "六", "七"}, 4);
    EXPECT_EQ(board.Tray().size(), 4u);
    EXPECT_EQ(InTray(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(States(), "BBFB");
    // With two slots for three blanks there is no room for the decoy, and a blank has to give way
    // as well.
    BuildWithDecoys({"一", "二", "三", "四"}, {0, 1, 3}, {"五"}, 2);
    EXPECT_EQ(DecoysInTray(), std::vector<std::string>{});
    EXPECT_EQ(board.Tray().size(), 2u);
}

TEST_F(GameBoardTest, ADecoyThatIsEmptyRepeatedOrOnTheBoardIsLeftOutWithALogLine) {
    // The indexes count the places in this list, including those left out: four cells plus place 1
    // gives 5, plus place 4 gives 8. A saved index therefore keeps its meaning whichever entries
    // are dropped.
    BuildWithDecoys({"一", "二", "三", "四"}, {1, 3}, {"二", "五", "", "五", "六"});
    EXPECT_EQ(DecoysInTray(), (std::vector<std::string>{"五", "六"}));
    // The others keep their place in the list: 五 is decoy 1, 六 decoy 4.
    EXPECT_EQ(InTray(), (std::vector<int>{1, 3, 5, 8}));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "decoy 0 \"二\"")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Warning, "decoy 3 \"五\"")) << log.Dump();
    // A 二 among the decoys would be right in 二's cell and leave the cell's own candidate over.
    EXPECT_EQ(Put(1, 1).kind, TapKind::Right);
}

// ---- what the stars count -------------------------------------------------------------------

TEST_F(GameBoardTest, EveryWrongPlacementAndEveryHintIsCountedInTheRecordRightOnesAndTakeBacksAreNot) {
    BuildWithDecoys({"甲", "乙", "丙", "丁", "戊"}, {0, 2, 4}, {"己"}, 18);
    board.SetWrongLimit(2);
    MissionManager& mission = MissionManager::Instance();
    Put(2, 0);                          // 丙 wrongly into 甲's cell
    board.TapCell(0);                   // taken back: no count
    Put(5, 0);                          // the decoy: wrong as well, and the limit starts the swap count again
    // With the limit at 2, the two wrong placements bring the board's count back to 0. The
    // mission's count goes on, so the two numbers part here.
    EXPECT_EQ(board.WrongCount(), 0);
    board.TapCell(0);
    EXPECT_EQ(mission.WrongPlacedNum(), 2) << "the swap's count went back to 0, the stars' did not";
    EXPECT_EQ(mission.HintUsedNum(), 0);
    Put(0, 0);                          // right: no count
    // This third wrong placement also takes the candidate of cell 4 out of the tray, so the hint
    // has to free it. That return must not change the wrong count.
    Put(4, 2);                          // 戊 wrongly into 丙's cell; the hint takes it back from there
    board.TapCell(4);
    EXPECT_EQ(board.Hint().kind, TapKind::Right);
    EXPECT_EQ(mission.WrongPlacedNum(), 3);
    EXPECT_EQ(mission.HintUsedNum(), 1) << "a hint is a hint, never a wrong placement";
    // Saved with the placements: a new start of the game takes them up again.
    MissionManager::ResetForTest();
    // Both resets are needed for the counts to come from what was saved and not from objects still
    // in memory.
    StorageHelper::ResetForTest();
    EXPECT_EQ(MissionManager::Instance().WrongPlacedNum(), 3);
    EXPECT_EQ(MissionManager::Instance().HintUsedNum(), 1);
}
