/*
 * Draws boards from the shipped idiom list with fixed seeds and measures the rows that come back.
 * Several tests rebuild a board's cells from the parallel lists Word, Posx and Posy and let
 * BoardWords find its lines again, so blanks are judged by the lines they stand in and not by the
 * row's Idiom column. Other tests ask the difficulty functions alone and draw nothing. A test that
 * draws builds its own generators from literal seeds, so a failure can be repeated.
 */
#include "BoardGeometry.h"
#include "BoardRules.h"
#include "BoardWords.h"
#include "LevelGenerator.h"
#include "QuestionTable.h"
#include "TableChecker.h"
#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace Quillfen::Content;
using namespace Quillfen::Content::Testing;

namespace {

// One generator makes both tables. The main rows are drawn in a statement of their own because the
// operands of + may be evaluated in either order, which would leave open which table is drawn
// first.
std::string MakeTables(uint32_t seed, int main, int alt) {
    LevelGenerator generator(ShippedIdioms(), seed);
    const auto mainRows = generator.MakeMainTable(main);
    return QuestionTable::Write(mainRows) + QuestionTable::Write(generator.MakeAltTable(alt));
}

// Averages the number of blanks over the half-open range [from, to): 0 and 30 take rows 0 to 29.
// The range must not be empty, since 0 divided by 0 gives NaN, and `to` must not exceed
// rows.size().
double MeanBlanks(const std::vector<QuestionRow>& rows, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(rows[i].Answer.size());
    return sum / static_cast<double>(to - from);
}

}  // namespace

TEST(LevelGenerator, TheSameSeedGivesTheSameTablesAndAnotherSeedOthers) {
    // The tables are compared as written text, so a difference in any column that Write puts out
    // counts. Each call starts a fresh generator, so nothing carries over from the call before.
    const std::string first = MakeTables(42, 120, 30);
    EXPECT_EQ(first, MakeTables(42, 120, 30));
    EXPECT_NE(first, MakeTables(43, 120, 30));
}

TEST(LevelGenerator, GeneratedTablesPassTheChecker) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        ScratchDir dir;
        // The fixture supplies the tables this test does not write. They have to be there, since
        // the checker reports a missing table as a fault.
        dir.CopyFrom(FixturePath("good"));
        LevelGenerator generator(ShippedIdioms(), seed);
        const auto mainRows = generator.MakeMainTable(300);
        const auto altRows = generator.MakeAltTable(80);
        // The daily boards come from a separate generator, seeded 101, 102 and 103 for the three
        // rounds.
        const auto dailyRows = LevelGenerator(ShippedIdioms(), seed + 100).MakeDailyTable(400);
        dir.Write("TableQuestionMain.json", QuestionTable::Write(mainRows));
        dir.Write("TableQuestionAlt.json", QuestionTable::Write(altRows));
        dir.Write("TableQuestionDaily.json", QuestionTable::Write(dailyRows));
        // The list need explain only the shipped boards' idioms; one it leaves unexplained gets a
        // stand-in, which keeps this test on the boards.
        std::vector<std::string> missing, unread;
        auto meanings = QuestionTable::MeaningsOf({&mainRows, &altRows, &dailyRows}, ShippedIdioms(), ShippedReadings(),
                                                  missing, unread);
        EXPECT_TRUE(unread.empty()) << "seed " << seed << ": " << unread.size() << " characters without a reading";
        for (const std::string& idiom : missing) {
            // The lookup is dereferenced unchecked because the boards were drawn from this same
            // list, so each idiom on them has an index in it.
            const Idiom& entry = ShippedIdioms().At(*ShippedIdioms().IndexOf(idiom));
            meanings.push_back({static_cast<int>(meanings.size()) + 1, idiom, "一条代替真释义的文字",
                                ShippedReadings().FullReading(entry).value_or("")});
        }
        dir.Write("TableIdiomMeaning.json", QuestionTable::WriteMeanings(meanings));
        // Each fault becomes a failure of its own, so one run lists them all for each seed.
        for (const TableFault& fault : TableChecker(ShippedIdioms(), &ShippedReadings()).CheckDirectory(dir.Path())) {
            ADD_FAILURE() << "seed " << seed << ": " << FormatFault(fault);
        }
    }
}

// The daily boards take turns between the bands of known idioms, carry the decoys of the levels
// they are as hard as, and keep an idiom off the days shortly after the last that showed it.
TEST(LevelGenerator, DailyBoardsTakeTurnsInTheKnownBandsWithDecoysAndSpacedIdioms) {
    const auto rows = LevelGenerator(ShippedIdioms(), 20270101).MakeDailyTable(120);
    ASSERT_EQ(rows.size(), 120u);
    std::map<std::string, int> lastDay;
    for (const QuestionRow& row : rows) {
        // The band is derived from the number of idioms alone. A count that belongs to no band
        // gives an empty result, so the test stops there before it is dereferenced.
        const auto band = LevelBands::OfIdiomCount(static_cast<int>(row.Idiom.size()));
        ASSERT_TRUE(band) << "day " << row.Id;
        EXPECT_TRUE(LevelBands::IsDailyBand(*band)) << "day " << row.Id << " crosses " << row.Idiom.size();
        EXPECT_GE(row.Decoy.size(), 2u) << "day " << row.Id;
        for (const std::string& idiom : row.Idiom) {
            // Rows come in rising Id order, so the entry found is the latest earlier day with this
            // idiom. An idiom listed twice in one row would give a gap of 0 and fail too.
            if (const auto it = lastDay.find(idiom); it != lastDay.end()) {
                EXPECT_GE(row.Id - it->second, BoardRules::RepeatSpacing) << idiom << " on day " << row.Id;
            }
            // Stored only after the comparison; stored before it, every gap would be 0.
            lastDay[idiom] = row.Id;
        }
    }
    EXPECT_NE(rows[0].Idiom.size(), rows[1].Idiom.size());
    // Another seed, other boards; the level tables are not drawn from it.
    EXPECT_NE(QuestionTable::Write(rows), QuestionTable::Write(LevelGenerator(ShippedIdioms(), 1).MakeDailyTable(120)));
}

TEST(LevelGenerator, TheMeaningTableExplainsAndReadsEachIdiomOfTheBoardsOnceInTheOrderTheyFirstStand) {
    std::vector<IdiomListProblem> problems;
    // Four idioms are declared: two whole, 发人深省 without a meaning, and 风和日丽 with a meaning but
    // with characters the reading list below leaves out.
    const IdiomList list = IdiomList::Parse("@polyphonic 发\n一心一意 common : 心思专一，没有别的念头\n"
                                            "意气风发 common 发fā : 精神振奋，气概昂扬\n发人深省 common 发fā\n"
                                            "风和日丽 common : 风很柔和，阳光明丽\n",
                                            problems);
    ASSERT_TRUE(problems.empty());
    // The reading list's 发 (none of its business: 发 is polyphonic) gives way to the idiom's own.
    const ReadingList readings = ReadingList::Parse("一 yī\n心 xīn\n意 yì\n气 qì\n风 fēng\n发 fà\n", problems);
    ASSERT_TRUE(problems.empty());
    // Only Id and Idiom are filled in. The empty lists show that the meaning table is built
    // without looking at cells or blanks.
    const std::vector<QuestionRow> main = {{1, {"意气风发", "一心一意"}, {}, {}, {}, {}, {}}};
    const std::vector<QuestionRow> alt = {{1, {"一心一意", "发人深省", "不在其中", "风和日丽"}, {}, {}, {}, {}, {}}};
    std::vector<std::string> missing, unread;
    const auto rows = QuestionTable::MeaningsOf({&main, &alt}, list, readings, missing, unread);
    // The two tables hold five different idioms, 一心一意 standing in both. Two of them have no
    // meaning to give, which leaves three rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Id, 1);
    EXPECT_EQ(rows[0].Idiom, "意气风发");
    EXPECT_EQ(rows[1].Meaning, "心思专一，没有别的念头");
    // An idiom the list has without a meaning and one it does not have at all end in the same
    // list, in board order.
    EXPECT_EQ(missing, (std::vector<std::string>{"发人深省", "不在其中"}));
    // An idiom with characters the reading list lacks is written unread, for the checker to refuse.
    EXPECT_EQ(rows[2].Reading, "");
    EXPECT_EQ(unread, (std::vector<std::string>{"和 in 风和日丽", "日 in 风和日丽", "丽 in 风和日丽"}));
    // 发 is written fā, as the idiom list declares it, although the reading list says fà. Ids count
    // from 1 in row order.
    EXPECT_EQ(QuestionTable::WriteMeanings({rows[0], rows[1]}),
              "[\n{\"Id\":1,\"Idiom\":\"意气风发\",\"Meaning\":\"精神振奋，气概昂扬\",\"Reading\":\"yì qì fēng fā\"},\n"
              "{\"Id\":2,\"Idiom\":\"一心一意\",\"Meaning\":\"心思专一，没有别的念头\",\"Reading\":\"yī xīn yī yì\"}\n]\n");
}

TEST(LevelGenerator, DifficultyNeverFallsAsLevelsRise) {
    // Each level is compared with the one before, so the chain covers the whole range up to 1000.
    // Equal neighbours pass: difficulty may rest, but not drop.
    Difficulty previous = LevelGenerator::ForLevel(1);
    EXPECT_EQ(previous.idioms, BoardGeometry::MinIdioms);
    for (int level = 2; level <= 1000; ++level) {
        const Difficulty d = LevelGenerator::ForLevel(level);
        EXPECT_GE(d.idioms, previous.idioms) << "level " << level;
        EXPECT_GE(d.blanks, previous.blanks) << "level " << level;
        EXPECT_GE(d.crossingBlankPermille, previous.crossingBlankPermille) << "level " << level;
        EXPECT_GE(d.innerCrossingPermille, previous.innerCrossingPermille) << "level " << level;
        // Level 1 needs no check of its own, since its blanks are at most those of level 2, which
        // are held to the tray here.
        EXPECT_LE(d.blanks, BoardGeometry::TraySlots) << "level " << level;
        previous = d;
    }
    EXPECT_EQ(LevelGenerator::ForLevel(300).idioms, BoardGeometry::MaxIdioms);
}

TEST(LevelGenerator, LaterBoardsCrossMoreIdiomsAndBlankMoreCells) {
    LevelGenerator generator(ShippedIdioms(), 7);
    const auto rows = generator.MakeMainTable(300);
    EXPECT_EQ(rows.front().Idiom.size(), 2u);
    EXPECT_EQ(rows.back().Idiom.size(), 6u);
    // The mean over levels 271 to 300 must lie more than 4 blanks above the mean over levels 1 to
    // 30, so a slight drift upwards is not enough.
    EXPECT_LT(MeanBlanks(rows, 0, 30) + 4, MeanBlanks(rows, 270, 300));
    int sharedBlanksEarly = 0;
    int sharedBlanksLate = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<BoardCell> cells;
        // Cells are pushed in column order because Answer holds indexes into these lists; the cell
        // indexes BoardWords returns then mean the same cells.
        for (size_t c = 0; c < rows[i].Word.size(); ++c) {
            cells.push_back({rows[i].Posx[c], rows[i].Posy[c], rows[i].Word[c]});
        }
        // Counts the lines running through each cell. A cell where an across and a down idiom
        // cross gets 2, the others 1.
        std::vector<int> owners(cells.size(), 0);
        for (const BoardWord& w : BoardWords::Find(cells)) {
            for (int c : w.cells) ++owners[static_cast<size_t>(c)];
        }
        for (int a : rows[i].Answer) {
            // The conditional picks the counter to raise. Rows 0 to 49 are levels 1 to 50, where
            // no crossing may be blank; a later level must blank at least one.
            if (owners[static_cast<size_t>(a)] > 1) (i < 50 ? sharedBlanksEarly : sharedBlanksLate)++;
        }
    }
    EXPECT_EQ(sharedBlanksEarly, 0);
    EXPECT_GT(sharedBlanksLate, 0);
}

TEST(LevelGenerator, EveryIdiomOfABoardHasABlankAndAShownCharacter) {
    LevelGenerator generator(ShippedIdioms(), 11);
    for (const QuestionRow& row : generator.MakeMainTable(300)) {
        std::vector<BoardCell> cells;
        for (size_t c = 0; c < row.Word.size(); ++c) cells.push_back({row.Posx[c], row.Posy[c], row.Word[c]});
        std::vector<bool> blank(cells.size(), false);
        for (int a : row.Answer) blank[static_cast<size_t>(a)] = true;
        for (const BoardWord& w : BoardWords::Find(cells)) {
            // Counts blanks along each line found on the board. With idioms of four characters, 1
            // to 3 pass: 0 would leave nothing to solve in the idiom, 4 would show none of it.
            int blanks = 0;
            for (int c : w.cells) blanks += blank[static_cast<size_t>(c)] ? 1 : 0;
            EXPECT_GE(blanks, 1) << "board " << row.Id << " " << w.text;
            EXPECT_LT(blanks, BoardGeometry::IdiomLength) << "board " << row.Id << " " << w.text;
        }
    }
}

TEST(LevelGenerator, AListWithoutCrossingIdiomsStopsTheTable) {
    std::vector<IdiomListProblem> problems;
    // The two idioms share no character, so they cannot cross and even the smallest board cannot
    // be built. MakeBoard answers with an empty result, while MakeMainTable throws and returns no
    // shorter table.
    const IdiomList lonely = IdiomList::Parse("一心一意 common\n画龙点睛 common\n", problems);
    LevelGenerator generator(lonely, 1);
    EXPECT_FALSE(generator.MakeBoard(1, LevelGenerator::ForLevel(1)).has_value());
    EXPECT_THROW(generator.MakeMainTable(1), std::runtime_error);
}

TEST(LevelGenerator, AlternativeBoardsTakeTurnsOverTheBandsWithEachBandsStrictestLimits) {
    for (int i = 0; i < 20; ++i) {
        // The band is an index into All counted from 0 and wraps round at its end. The flag
        // checked last is therefore expected false for the first three entries and true from the
        // fourth on.
        const size_t band = static_cast<size_t>(i) % LevelBands::All.size();
        const Difficulty d = LevelGenerator::ForAlternative(i);
        EXPECT_EQ(d.idioms, LevelBands::All[band].idioms) << "alternative " << i;
        EXPECT_EQ(d.limits.hardest, LevelBands::All[band].hardest) << "alternative " << i;
        // Band 3 starts at level 51, so its alternatives may stand in for levels up to 60.
        EXPECT_EQ(d.limits.readingCrossings, band >= 3) << "alternative " << i;
    }
}

TEST(LevelGenerator, RejectedBoardsAreCountedByTheRuleTheyBreak) {
    LevelGenerator generator(ShippedIdioms(), 20240607);
    // The rows are dropped, because only the counts kept during the draw matter here.
    generator.MakeMainTable(300);
    const GenerationStats& stats = generator.Stats();
    EXPECT_EQ(stats.boards, 300);
    int byRule = 0;
    for (int n : stats.byRule) byRule += n;
    // One rejected board may break several rules, so the sum over the rules can exceed the number
    // of rejected boards but not fall below it.
    EXPECT_GE(byRule, stats.rejected);
    EXPECT_EQ(stats.byRule[static_cast<size_t>(BoardRule::Grade)], 0);   // the draw offers allowed grades only
}

TEST(LevelGenerator, DecoysRiseWithTheLevelBand) {
    // Equal bounds pin the number exactly, as on both sides of the steps at 20/21 and 60/61. Level
    // 100 alone has leeway, 3 or 4.
    struct Case {
        int level, fewest, most;
    };
    for (const Case c : {Case{1, 1, 1}, Case{20, 1, 1}, Case{21, 2, 2}, Case{60, 2, 2}, Case{61, 3, 3},
                         Case{150, 4, 4}, Case{100, 3, 4}, Case{151, 4, 4}, Case{300, 6, 6}, Case{1000, 6, 6}}) {
        EXPECT_GE(LevelGenerator::DecoysForLevel(c.level), c.fewest) << "level " << c.level;
        EXPECT_LE(LevelGenerator::DecoysForLevel(c.level), c.most) << "level " << c.level;
        EXPECT_EQ(LevelGenerator::ForLevel(c.level).decoys, LevelGenerator::DecoysForLevel(c.level));
    }
    for (int level = 2; level <= 400; ++level)
        EXPECT_GE(LevelGenerator::DecoysForLevel(level), LevelGenerator::DecoysForLevel(level - 1)) << level;
}

TEST(LevelGenerator, DecoysComeFromRelatedIdiomsStandOnNoCellAndFitTheTrayInTheCountTheirLevelAsks) {
    LevelGenerator generator(ShippedIdioms(), 5);
    const auto rows = generator.MakeMainTable(300);
    const IdiomList& list = ShippedIdioms();
    for (const QuestionRow& row : rows) {
        // Sets of the characters on the cells and of the decoys. The second drops repeats, so a
        // size below that of the list shows a decoy given twice.
        const std::set<std::string> onBoard(row.Word.begin(), row.Word.end());
        const std::set<std::string> decoys(row.Decoy.begin(), row.Decoy.end());
        EXPECT_EQ(decoys.size(), row.Decoy.size()) << "board " << row.Id << ": a decoy twice";
        // Blanks and decoys share the tray. With its 18 places, a board of 12 blanks has room for
        // 6 decoys; where the level asks for more than the room left, the room decides. Row Ids in
        // the main table are the levels.
        const int room = BoardGeometry::DecoyTraySlots - static_cast<int>(row.Answer.size());
        EXPECT_EQ(static_cast<int>(row.Decoy.size()), std::min(LevelGenerator::DecoysForLevel(row.Id), room))
            << "board " << row.Id;
        for (const std::string& decoy : row.Decoy) {
            EXPECT_FALSE(onBoard.count(decoy)) << "board " << row.Id << ": " << decoy << " stands on it";
            // Some idiom of the list holds the decoy and a character of one of the board's idioms.
            bool related = false;
            for (const Idiom& idiom : list.All()) {
                const bool holds = std::find(idiom.chars.begin(), idiom.chars.end(), decoy) != idiom.chars.end();
                // An idiom without the decoy is skipped by `holds`. The decoy itself cannot count
                // as the shared character, because it stands on no cell, so a match is a different
                // character of the same idiom.
                for (size_t k = 0; holds && !related && k < idiom.chars.size(); ++k)
                    related = onBoard.count(idiom.chars[k]) > 0;
                if (related) break;
            }
            EXPECT_TRUE(related) << "board " << row.Id << ": " << decoy;
        }
        std::vector<BoardCell> cells;
        for (size_t c = 0; c < row.Word.size(); ++c) cells.push_back({row.Posx[c], row.Posy[c], row.Word[c]});
        // Looks for another way to fill the blanks from answers and decoys together with every
        // line still an idiom. There must be none, or the board would have two solutions.
        EXPECT_FALSE(BoardRules(list).SecondFill(cells, BoardWords::Find(cells), row.Answer, row.Decoy))
            << "board " << row.Id;
    }
    EXPECT_EQ(generator.Stats().shortOfDecoys, 0);
}

TEST(LevelGenerator, DecoysLeaveTheBoardsAsTheSeedMakesThem) {
    // Two generators of one seed, one asked for no decoys: board for board the same cells and blanks.
    LevelGenerator with(ShippedIdioms(), 9), without(ShippedIdioms(), 9);
    // Takes levels 1, 8, 15 and so on to 197. Both generators go through them in the same order,
    // so a decoy draw that disturbed the board draw would also show on later boards.
    for (int level = 1; level <= 200; level += 7) {
        Difficulty none = LevelGenerator::ForLevel(level);
        none.decoys = 0;
        const auto a = with.MakeBoard(level, LevelGenerator::ForLevel(level));
        const auto b = without.MakeBoard(level, none);
        ASSERT_TRUE(a && b) << "level " << level;
        EXPECT_FALSE(a->Decoy.empty()) << "level " << level;
        EXPECT_TRUE(b->Decoy.empty()) << "level " << level;
        EXPECT_EQ(a->Word, b->Word) << "level " << level;
        EXPECT_EQ(a->Posx, b->Posx) << "level " << level;
        EXPECT_EQ(a->Posy, b->Posy) << "level " << level;
        EXPECT_EQ(a->Answer, b->Answer) << "level " << level;
    }
}

TEST(LevelGenerator, TheShippedSeedMeetsNoIdiomAgainWithinThirtyLevelsAndNoNearSynonymsOnABoard) {
    const IdiomList& list = ShippedIdioms();
    LevelGenerator generator(list, 20240607);
    const auto mainRows = generator.MakeMainTable(300);
    const auto altRows = generator.MakeAltTable(80);
    std::map<std::string, int> lastLevel;
    for (const QuestionRow& row : mainRows) {
        for (const std::string& idiom : row.Idiom) {
            if (const auto it = lastLevel.find(idiom); it != lastLevel.end()) {
                EXPECT_GE(row.Id - it->second, BoardRules::RepeatSpacing) << idiom << " on " << it->second << " and " << row.Id;
            }
            lastLevel[idiom] = row.Id;
        }
    }
    // The list declares the groups this test relies on.
    ASSERT_TRUE(list.AreNear(*list.IndexOf("神采飞扬"), *list.IndexOf("神采奕奕")));
    for (const auto* rows : {&mainRows, &altRows}) {
        for (const QuestionRow& row : *rows) {
            for (size_t i = 0; i < row.Idiom.size(); ++i) {
                // Starts after i, so each pair is compared once: a board of six idioms gives 15
                // pairs.
                for (size_t j = i + 1; j < row.Idiom.size(); ++j) {
                    EXPECT_FALSE(list.AreNear(*list.IndexOf(row.Idiom[i]), *list.IndexOf(row.Idiom[j])))
                        << "board " << row.Id << ": " << row.Idiom[i] << " and " << row.Idiom[j];
                }
            }
        }
    }
}
