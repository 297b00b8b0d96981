// The compact row lists, the Id index of a loaded table, and a big table read a piece at a time.
#include "data/IntList.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/StringList.h"
#include "data/TableBlock.h"
#include "data/TableDict.h"
#include "data/TableReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

using Ints = std::vector<std::int32_t>;
using Strings = std::vector<std::string>;

// ---- IntList and StringList ----

TEST(IntList, KeepsEveryValueAtAnyWidth) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    // The lists sit on both sides of each width's edge: -128 and 127 still fit one byte, 128 and
    // -129 no longer do, 32767 and -32768 are the last to fit two, and 32768 needs four. The empty
    // list has no widest value to go by.
    for (const Ints& values : {Ints{}, Ints{0}, Ints{3, -128, 127, 0}, Ints{128, -129, 7}, Ints{32767, -32768},
                               Ints{32768, 1}, Ints{lo, hi, 0, -1}}) {
        const IntList list(values);
        EXPECT_EQ(list.ToVector(), values);
        // An assert, so that a list of the wrong size stops the test before the loop below reads
        // past its end.
        ASSERT_EQ(list.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(list[i], values[i]) << i;
    }
}

// The widest value sets the width of the whole list. Seven small values take 7 bytes; 300 needs
// two bytes, so {1, 300} takes 2 * 2 = 4; 70000 needs four, so {1, 70000} takes 2 * 4 = 8.
TEST(IntList, SmallValuesTakeOneByteEach) {
    EXPECT_EQ(IntList({4, 2, 3, 4, 5, 4, 4}).BlockBytes(), 7u);
    EXPECT_EQ(IntList({1, 300}).BlockBytes(), 4u);
    EXPECT_EQ(IntList({1, 70000}).BlockBytes(), 8u);
}

TEST(IntList, CopiesAndChangesStandApart) {
    IntList a{1, 2};
    IntList b = a;
    b.push_back(100000);   // widens b only
    a.pop_back();
    EXPECT_EQ(a, IntList{1});
    EXPECT_EQ(b, (IntList{1, 2, 100000}));
    // Assigns a short list of small values over a longer one that 100000 had widened; no value of
    // the old list may remain.
    b = a;
    EXPECT_EQ(b, a);
    EXPECT_NE(b, (IntList{1, 2}));
}

TEST(StringList, KeepsEveryStringOfEqualOrUnequalLength) {
    // A Chinese character here is three bytes in UTF-8, except 𠀀, which is four. So {"出", "鬼",
    // "斧", "神"} has equal lengths, {"", ""} has equal lengths of zero, and {"", "末"} mixes 0 and
    // 3.
    for (const Strings& items : {Strings{}, Strings{"一"}, Strings{"出", "鬼", "斧", "神"}, Strings{"", ""},
                                 Strings{"一心一意", "a", "", "𠀀"}, Strings{"", "末"}}) {
        const StringList list(items);
        EXPECT_EQ(list.ToVector(), items);
        ASSERT_EQ(list.size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(list[i], items[i]) << i;
    }
}

TEST(StringList, EqualLengthsNeedNoOffsets) {
    EXPECT_EQ(StringList({"出", "鬼", "斧"}).BlockBytes(), 9u);
    // Lengths of 3 and 1 bytes differ, so the list keeps a 4-byte offset for each of the two
    // strings besides the 3 + 1 bytes of text: 12 in all.
    EXPECT_EQ(StringList({"出", "a"}).BlockBytes(), 2 * 4 + 4u);
    const std::string longest(70000, 'x');   // past the widest even length a list keeps
    const StringList lengthy{longest, longest};
    EXPECT_EQ(lengthy.BlockBytes(), 2 * 4 + 2 * longest.size());
    EXPECT_EQ(lengthy[1], longest);
}

TEST(TableBlock, WhatIsKeptStaysAndAnUnusedRoomIsGivenAgain) {
    TableBlock block;
    std::byte* first = block.Allocate(10);
    std::memset(first, 1, 10);
    std::byte* room = block.Reserve(100);
    // Only a lower bound, because the room may start a little after the 10 bytes in use to reach a
    // boundary.
    EXPECT_GE(room, first + 10);
    block.Commit(6);
    std::byte* next = block.Reserve(8);
    EXPECT_EQ(next, room + 8);   // after the 6 bytes kept, at a 4-byte boundary
    std::byte* again = block.Reserve(8);
    EXPECT_EQ(again, next);      // nothing was kept of the room before
    std::byte* big = block.Allocate(200 * 1024);   // larger than a chunk: a chunk of its own
    std::memset(big, 2, 200 * 1024);
    // The first allocation must keep its address and its bytes after later ones open another
    // chunk, since callers hold plain pointers into the block.
    EXPECT_EQ(std::to_integer<int>(first[9]), 1);
    EXPECT_GE(block.Bytes(), 200u * 1024 + 10);
}

TEST(StringList, CopiesAndChangesStandApart) {
    StringList a{"一", "二"};
    StringList b = a;
    // Six bytes next to strings of three, so this push takes the list from the even layout to one
    // with offsets.
    b.push_back("三四");   // no longer all of one length
    a.pop_back();
    EXPECT_EQ(a, StringList{"一"});
    EXPECT_EQ(b, (StringList{"一", "二", "三四"}));
    b.pop_back();
    // Equality goes by the strings: b has been through an uneven length, yet must equal a list
    // that was built even.
    EXPECT_EQ(b, (StringList{"一", "二"}));
}

// ---- the Id index ----

struct Row {
    std::int32_t Id = 0;
};

std::vector<Row> Rows(const Ints& ids) {
    std::vector<Row> rows;
    for (std::int32_t id : ids) rows.push_back({id});
    return rows;
}

TEST(TableDict, FindsEveryIdInOrAgainstIdOrderAndMissesTheRest) {
    for (const Ints& ids : {Ints{1, 2, 5, 9}, Ints{9, 1, 5, 2}, Ints{-4, 7}, Ints{3}}) {
        std::string error;
        const auto dict = TableDict<Row>::Build(Rows(ids), error);
        ASSERT_NE(dict, nullptr) << error;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const Row* row = dict->Find(ids[i]);
            ASSERT_NE(row, nullptr) << ids[i];
            // Comparing addresses shows that Find returns the element inside Rows() and not a
            // copy, and that indexing leaves the rows unsorted: for {9, 1, 5, 2}, Id 2 must be
            // found at index 3.
            EXPECT_EQ(row, &dict->Rows()[i]);   // the row in file order
        }
        // For {1, 2, 5, 9} these fall below, in a gap and above; -5 lies just under the lowest Id
        // of {-4, 7}.
        for (std::int32_t absent : {0, 4, 10, -5}) EXPECT_FALSE(dict->Contains(absent)) << absent;
    }
}

// Rows count from 1, and the pair reported is the one whose second row comes earliest. In {5, 3,
// 5, 3} the 5 repeats at row 3 and the 3 only at row 4, so 5 is named although 3 is the smaller
// Id.
TEST(TableDict, NamesTheFirstIdRepeatedInTheFile) {
    struct Case {
        Ints ids;
        const char* error;
    };
    for (const Case& c : {Case{{2, 4, 4, 5}, "rows 2 and 3 have the same Id 4"},
                          Case{{5, 3, 5, 3}, "rows 1 and 3 have the same Id 5"},
                          Case{{7, 1, 1, 7}, "rows 2 and 3 have the same Id 1"},
                          Case{{1, 1, 1}, "rows 1 and 2 have the same Id 1"}}) {
        std::string error;
        EXPECT_EQ(TableDict<Row>::Build(Rows(c.ids), error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

// ---- a table read in pieces ----

std::string Board(int id) {
    return R"({"Id":)" + std::to_string(id) + R"(,"Idiom":["出神入化","鬼斧神工"],"Posx":[4,2,3,4,5,4,4],)" +
           R"("Posy":[5,4,4,4,4,3,2],"Word":["出","鬼","斧","神","工","入","化"],"Answer":[1,)" + std::to_string(id % 7) + "]}";
}

// A table as the generator lays it out, a row a line, with `row(i)` standing for row i.
template <class F>
std::string Table(int rows, F row) {
    std::string text = "[\n";
    for (int i = 1; i <= rows; ++i) text += row(i) + (i < rows ? ",\n" : "\n");
    return text + "]\n";
}

// Comparing the serialised rows covers the columns that the row type writes out, without needing
// an equality operator on it.
std::string Dump(const TableReadResult<QuestionMainTableDataItem>& read) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& row : read.rows) rows.push_back(row);
    return rows.dump();
}

constexpr std::size_t kSmallPieces = 600;   // a few rows a piece

TEST(TableReader, ABigTableReadInPiecesGivesTheRowsOfTheWholeText) {
    const std::string text = Table(200, Board);
    // A piece size of 0 reads the text in one go, which gives the reference result.
    const auto whole = TableReader::Read<QuestionMainTableDataItem>(text, 0);
    const auto pieces = TableReader::Read<QuestionMainTableDataItem>(text, kSmallPieces);
    ASSERT_TRUE(whole.ok) << whole.error;
    ASSERT_TRUE(pieces.ok) << pieces.error;
    ASSERT_EQ(pieces.rows.size(), 200u);
    EXPECT_EQ(Dump(pieces), Dump(whole));
    // Equal rows alone would also come from a reader that fell back to reading the text whole; the
    // piece count rules that out.
    EXPECT_GT(pieces.pieces, 10u);
    EXPECT_EQ(whole.pieces, 1u);
    EXPECT_EQ(pieces.rows[199].Id, 200);
    EXPECT_EQ(pieces.rows[199].Word[6], "化");
}

struct LaidOut {
    // Also becomes the test's name through the generator at the end of the suite, so it must be
    // unique and free of spaces and punctuation.
    const char* what;
    std::string text;
    // When false, the number of pieces is left unchecked; it does not demand a whole read.
    bool inPieces = false;   // read in pieces, not whole after all
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LaidOut's namespace.
// Without it a failure would print the parameter's raw bytes.
void PrintTo(const LaidOut& c, std::ostream* os) { *os << c.what; }

class TableLayoutTest : public ::testing::TestWithParam<LaidOut> {};

// Whatever the layout, and wherever a fault is, reading in pieces gives the rows, or the reason,
// of reading the text whole.
TEST_P(TableLayoutTest, ReadsAsTheWholeTextReads) {
    const std::string& text = GetParam().text;
    // A text shorter than two pieces could be read in one, and the comparison would then prove
    // nothing.
    ASSERT_GE(text.size(), 2 * kSmallPieces);
    const auto whole = TableReader::Read<QuestionMainTableDataItem>(text, 0);
    const auto pieces = TableReader::Read<QuestionMainTableDataItem>(text, kSmallPieces);
    EXPECT_EQ(pieces.ok, whole.ok);
    // Compared on success and failure alike, so any row number or position in the message must
    // count from the start of the table, not of a piece.
    EXPECT_EQ(pieces.error, whole.error);
    EXPECT_EQ(Dump(pieces), Dump(whole));
    if (GetParam().inPieces) {
        EXPECT_TRUE(pieces.ok) << pieces.error;
        EXPECT_GT(pieces.pieces, 1u);
    }
}

// A comma and a line break are also what parts two rows in Table, so here that pair turns up
// inside rows too. No string in Board holds a comma, so the text stays valid JSON.
std::string Spread(int i) {   // a row over several lines, a line break after each comma
    std::string row = Board(i);
    for (std::size_t at = row.find(','); at != std::string::npos; at = row.find(',', at + 2)) row.insert(at + 1, "\n");
    return row;
}

// Most of the faults sit well past the middle of the 60 rows, after many good pieces. Rows already
// read by then may appear in the result only if the whole read gives them too.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TableLayoutTest,
    ::testing::Values(
        LaidOut{"RowsOverSeveralLines", Table(60, Spread), true},
        LaidOut{"ObjectsInsideRowsOnLinesOfTheirOwn",
                Table(60, [](int i) { return Board(i).insert(1, "\"Note\":[\n{\"a\":1},\n{\"b\":2}],"); })},
        LaidOut{"CrLfLineEnds", [] {
                    std::string text = Table(60, Board);
                    // The insert moves the line break to at + 1, so the search goes on from at +
                    // 2; from at + 1 it would find the same break again and not end.
                    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                        text.insert(at, "\r");
                    return text;
                }(),
                true},
        LaidOut{"WideNegativeAndMinusZeroNumbers",
                Table(60, [](int i) { return Board(i).replace(Board(i).find("[4,2"), 4, "[-0,100000,-300"); }), true},
        LaidOut{"UnevenAndEscapedStrings",
                Table(60, [](int i) { return Board(i).replace(Board(i).find("\"出\",\"鬼\""), 11, "\"a\",\"\\u9b3c\""); }),
                true},
        LaidOut{"NullColumnAndRepeatedKey",
                Table(60, [](int i) { return Board(i).replace(1, 0, "\"Idiom\":null,\"Answer\":[0],"); }), true},
        LaidOut{"ColumnTheClassLacks", Table(60, [](int i) { return Board(i).replace(1, 0, "\"Note\":1,"); })},
        LaidOut{"EscapedKey", Table(60, [](int i) { return Board(i).replace(2, 2, "\\u0049d"); })},
        LaidOut{"IdWrittenAsAFraction", Table(60, [](int i) { return i == 40 ? Board(i).replace(6, 0, ".0") : Board(i); })},
        LaidOut{"ControlCharacterInAString",
                Table(60, [](int i) { return i == 45 ? Board(i).replace(Board(i).find("出\","), 3, "\t") : Board(i); })},
        LaidOut{"BadRowLate", Table(60, [](int i) { return i == 57 ? R"({"Id":57,"Posx":[0]})" : Board(i); })},
        LaidOut{"RowNotAnObjectLate", Table(60, [](int i) { return i == 50 ? std::string("7") : Board(i); })},
        LaidOut{"BrokenJsonLate", Table(60, [](int i) { return i == 58 ? Board(i).substr(0, 40) : Board(i); })},
        // A list broken by a stray key and a nested row, which brackets still balance (found by fuzzing).
        LaidOut{"BrokenListWithBalancedBrackets", Table(60, [](int i) {
                    // With its closing quote the search finds the single character in Word, not
                    // 鬼斧神工 in Idiom. The replaced length of 0 makes this an insertion.
                    return i == 33 ? Board(i).replace(Board(i).find("\"鬼\""), 0, R"("":[""Id":1,"K":"p",""Id":1,"K":"p","D":"n"},{"Id":3,"L":"-i"}],)")
                                   : Board(i);
                })},
        LaidOut{"RepeatedIdLate", Table(60, [](int i) { return Board(i == 59 ? 3 : i); })},
        LaidOut{"MissingCommaBetweenRows",
                [] {
                    std::string text = Table(60, Board);
                    // Erases just the comma, so rows 39 and 40 are parted by a line break alone.
                    return text.erase(text.find(",\n{\"Id\":40"), 1);
                }()},
        LaidOut{"EmptyRowBetweenCommas", Table(60, [](int i) { return i == 30 ? std::string() : Board(i); })},
        LaidOut{"NothingBeforeTheFirstComma", "[\n,\n" + Table(60, Board).substr(2)},
        LaidOut{"TrailingGarbage", Table(60, Board) + "x"},
        LaidOut{"NoClosingBracket", Table(60, Board).substr(0, Table(60, Board).size() - 2)},
        LaidOut{"TopLevelObject", "{\"rows\":" + Table(60, Board) + "}"}),
    [](const ::testing::TestParamInfo<LaidOut>& test) { return std::string(test.param.what); });

} // namespace
} // namespace Quillfen::Test
