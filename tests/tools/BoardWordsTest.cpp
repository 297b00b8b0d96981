/*
 * Checks how BoardWords::Find turns unordered cells into words: it pins the reading direction, the
 * order of the results and the cell indices each word carries.
 */
#include "BoardWords.h"

#include <gtest/gtest.h>

using namespace Quillfen::Content;

TEST(BoardWords, ReadsAcrossLeftToRightAndDownFromTheTopRowWhoseYIsHighest) {
    // 五湖四海 runs down column 4 from row 5 (the top) to row 2; 家徒四壁 crosses it on row 3.
    const std::vector<BoardCell> cells = {
        {4, 2, "海"}, {2, 3, "家"}, {4, 4, "湖"}, {3, 3, "徒"}, {4, 5, "五"}, {5, 3, "壁"}, {4, 3, "四"},
    };
    const auto words = BoardWords::Find(cells);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_FALSE(words[0].across);
    EXPECT_EQ(words[0].text, "五湖四海");
    // Indices into cells in reading order: y falls from 5 to 2, so 五 at index 4 comes first and 海
    // at index 0 last.
    EXPECT_EQ(words[0].cells, (std::vector<int>{4, 2, 6, 0}));
    EXPECT_TRUE(words[1].across);
    EXPECT_EQ(words[1].text, "家徒四壁");
}

TEST(BoardWords, LoneCellsAreNoWordAndTouchingCellsAre) {
    const std::vector<BoardCell> cells = {{0, 0, "一"}, {5, 5, "心"}, {6, 5, "意"}};
    const auto words = BoardWords::Find(cells);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].text, "心意");
}
