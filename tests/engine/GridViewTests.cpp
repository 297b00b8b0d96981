#include "engine/Canvas.h"
#include "engine/GridView.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/RectMask.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "support/QuillfenTest.h"
#include "support/CanvasSize.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

using namespace Quillfen;
using namespace Quillfen::Engine;

namespace {

// A 600 x 500 view of 3 columns of 200 x 100 cells, rows 10 apart: 110 a row, so at most
// ceil(500 / 110) + 1 = 6 rows can show at once.
constexpr float kViewHeight = 500, kPitch = 110;
constexpr int kColumns = 3, kMostRows = 6;

class GridViewTest : public Test::QuillfenTest {
protected:
    GridViewTest() {
        canvas->AddComponent<Canvas>()->referenceSize = Quillfen::Test::DesignCanvas().Size();
        view->Rect().sizeDelta = {600, kViewHeight};
        view->AddComponent<RectMask>();
        grid->columns = kColumns;
        grid->spacing = {0, 10};
        grid->SetFiller([this](SceneObject& cell, int index) {
            ++fills;
            cell.GetComponent<Label>()->text = std::to_string(index);
        });
        grid->SetCellTemplate(Prefab([](SceneObject* parent) {
            SceneObject* cell = SceneObject::Create("Cell", parent);
            cell->Rect().sizeDelta = {200, 100};
            cell->AddComponent<Label>();
            return cell;
        }));
    }

    // The items whose cells are shown, with a check that each shows in one cell only and that the
    // cell says so.
    std::set<int> Shown() const {
        std::set<int> shown;
        for (std::size_t i = 0; i < view->ChildCount(); ++i) {
            SceneObject* cell = view->Child(i);
            if (!cell->ActiveSelf()) continue;
            const int index = grid->ShownIndexOf(*cell).value_or(-1);
            EXPECT_TRUE(shown.insert(index).second) << "item " << index << " in two cells";
            EXPECT_EQ(cell->GetComponent<Label>()->text, std::to_string(index));
        }
        return shown;
    }
    // The items whose rows cross the view at the current offset, with the empty places of the last row.
    std::set<int> InView() const {
        std::set<int> items;
        for (int i = 0; i < (grid->Count() + kColumns - 1) / kColumns * kColumns; ++i) {
            const float top = static_cast<float>(i / kColumns) * kPitch - grid->ScrollOffset();
            if (top < kViewHeight && top + 100 > 0) items.insert(i);
        }
        return items;
    }
    // The cell's vertical span within the view: 0 at the view's top, growing downwards.
    std::pair<float, float> SpanInView(const SceneObject& cell) const {
        const Rect v = Layout::CanvasRect(*view), c = Layout::CanvasRect(cell);
        return {v.y + v.h - (c.y + c.h), v.y + v.h - c.y};
    }

    SceneObject* canvas = SceneObject::Create("UI Canvas");
    SceneObject* view = SceneObject::Create("Grid", canvas);
    GridView* grid = view->AddComponent<GridView>();
    int fills = 0;
};

TEST_F(GridViewTest, ScrollingALongListReusesTheRowsInViewPlusOne) {
    grid->SetCount(1000);
    EXPECT_EQ(grid->CellCount(), kColumns * kMostRows);
    for (float offset = 0; offset <= grid->MaxScrollOffset() + 50; offset += 37) {
        grid->SetScrollOffset(offset);
        ASSERT_EQ(Shown(), InView()) << "at offset " << grid->ScrollOffset();
        ASSERT_EQ(view->ChildCount(), static_cast<std::size_t>(kColumns * kMostRows));
    }
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), grid->MaxScrollOffset());
    EXPECT_FLOAT_EQ(grid->MaxScrollOffset(), 334 * kPitch - 10 - kViewHeight);
    EXPECT_LT(fills, 1000 + 3 * kColumns * kMostRows);   // each item filled about once on the way down

    fills = 0;
    grid->SetScrollOffset(grid->ScrollOffset() - 5);   // within the same rows: nothing to fill
    EXPECT_EQ(fills, 0);
}

TEST_F(GridViewTest, ACountThatShrinksKeepsTheOffsetWithinTheContent) {
    grid->SetCount(1000);
    grid->JumpTo(999);
    grid->SetCount(10);   // 4 rows: 430 high, less than the view
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(grid->CellCount(), kColumns * kMostRows);   // cells are kept for the next long list
}

struct JumpCase {
    const char* name;
    int count, index;
    float alignment;
    float offset;   // where the content lands
    int shown;      // an item whose cell must be in view then (-1: none)
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

// 100 items are 34 rows: 3730 high, so the offset runs 0..3230.
const JumpCase kJumps[] = {
    {"first", 100, 0, 0.5f, 0, 0},
    {"before the first", 100, -7, 0.5f, 0, 0},
    {"centred in the middle", 100, 50, 0.5f, 16 * kPitch + 50 - 250, 50},
    {"top of the view", 100, 50, 0, 16 * kPitch, 50},
    {"bottom of the view", 100, 50, 1, 16 * kPitch + 100 - kViewHeight, 50},
    {"last", 100, 99, 0.5f, 3230, 99},
    {"past the end", 100, 250, 0.5f, 3230, 99},
    {"a list shorter than the view", 5, 4, 0.5f, 0, 4},
    {"an empty list", 0, 3, 0.5f, 0, -1},
};

class GridJumpTest : public GridViewTest, public ::testing::WithParamInterface<JumpCase> {
protected:
    void ExpectLanded(const JumpCase& c) {
        EXPECT_FLOAT_EQ(grid->ScrollOffset(), c.offset);
        EXPECT_EQ(Shown(), InView());
        if (c.shown < 0) return;
        SceneObject* cell = grid->CellOf(c.shown);
        ASSERT_NE(cell, nullptr);
        const auto [top, bottom] = SpanInView(*cell);
        EXPECT_GE(top, -0.01f);
        EXPECT_LE(bottom, kViewHeight + 0.01f);
    }
};

TEST_P(GridJumpTest, JumpToLandsAtOnce) {
    const JumpCase& c = GetParam();
    grid->SetCount(c.count);
    grid->SetScrollOffset(700);
    grid->JumpTo(c.index, c.alignment);
    ExpectLanded(c);
}

TEST_P(GridJumpTest, ScrollToLandsAtTheEndOfItsTween) {
    const JumpCase& c = GetParam();
    grid->SetCount(c.count);
    grid->SetScrollOffset(700);
    const float from = grid->ScrollOffset();
    bool done = false;
    grid->ScrollTo(c.index, 0.5f, Ease::InOutQuad, c.alignment).OnComplete([&] { done = true; });
    AdvanceSeconds(0.25);
    if (from != c.offset) {
        EXPECT_GT(std::abs(grid->ScrollOffset() - from), 0.01f);   // under way
        EXPECT_GT(std::abs(grid->ScrollOffset() - c.offset), 0.01f);
        EXPECT_EQ(Shown(), InView());
    }
    AdvanceSeconds(0.3);
    EXPECT_TRUE(done || from == c.offset);
    ExpectLanded(c);
}

INSTANTIATE_TEST_SUITE_P(Edges, GridJumpTest, ::testing::ValuesIn(kJumps));

TEST_F(GridViewTest, AnEmptyListMakesNoCellsAndFillsNothing) {
    grid->SetCount(0);
    grid->JumpTo(0);
    grid->ScrollTo(5, 0.2f);
    grid->OnDrag({0, 300});
    AdvanceSeconds(0.3);
    EXPECT_EQ(grid->CellCount(), 0);
    EXPECT_EQ(fills, 0);
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);

    grid->SetCount(9);
    grid->SetCount(0);   // a list that empties hides every cell
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(grid->CellOf(0), nullptr);
    EXPECT_FALSE(grid->ShownIndexOf(*view->Child(0)).has_value());
    EXPECT_THROW(grid->SetCount(-1), std::invalid_argument);
}

TEST_F(GridViewTest, TheEmptyPlacesOfTheLastRowAreCellsOnlyWhenAskedFor) {
    grid->SetCount(7);
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));   // 7 and 8: past the end, shown empty
    grid->padLastRow = false;
    grid->Refresh();
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(GridViewTest, DragsAndTheWheelScrollWithinTheContent) {
    grid->SetCount(100);
    grid->OnBeginDrag({0, 0});
    grid->OnDrag({0, 80});   // the finger moves up: the content follows it
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 80);
    grid->OnDrag({0, -500});
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
    grid->OnDrag({0, 1e6f});
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), grid->MaxScrollOffset());
    grid->OnEndDrag();
    grid->OnScroll(2);   // two notches away from the player: back towards the top
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), grid->MaxScrollOffset() - 2 * grid->wheelStep);

    grid->ScrollTo(0, 1);
    AdvanceSeconds(0.2);
    grid->OnBeginDrag({0, 0});   // a finger on the grid stops a scroll under way
    const float held = grid->ScrollOffset();
    AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), held);
}

TEST_F(GridViewTest, AFillerThatThrowsIsLoggedAndTheOtherCellsAreStillFilled) {
    grid->SetFiller([this](SceneObject& cell, int index) {
        if (index == 4) throw std::runtime_error("row missing");
        cell.GetComponent<Label>()->text = std::to_string(index);
        ++fills;
    });
    grid->SetCount(9);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "row missing"));
    EXPECT_EQ(fills, 8);
}

TEST_F(GridViewTest, AViewThatGrowsShowsMoreRows) {
    grid->SetCount(100);
    view->Rect().sizeDelta = {600, 1000};
    Frames(1);
    EXPECT_EQ(grid->CellCount(), kColumns * (static_cast<int>(std::ceil(1000 / kPitch)) + 1));
    std::set<int> first30;
    for (int i = 0; i < 30; ++i) first30.insert(i);
    EXPECT_EQ(Shown(), first30);   // 1000 / 110: rows 0..9 cross the view
}

// ---- declared in a template -------------------------------------------------------------------

class GridTemplateTest : public Test::QuillfenTest {
protected:
    SceneObject* canvas = [] {
        SceneObject* c = SceneObject::Create("UI Canvas");
        c->AddComponent<Canvas>()->referenceSize = Quillfen::Test::DesignCanvas().Size();
        return c;
    }();
};

TEST_F(GridTemplateTest, AScreenTemplateDeclaresTheGridAndItsCell) {
    auto result = Template::FromText(R"({"name":"Screen","children":[{"name":"List","rect":{"size":[700,600]},
        "components":[{"type":"GridView","columns":2,"spacing":[20,16],"padding":[30,30],"padLastRow":false,
          "cell":{"name":"Cell","rect":{"size":[300,200]},"children":[
            {"name":"Name","components":[{"type":"Label","fontSize":28}]}]}}]}]})",
                                     "Screen");
    ASSERT_TRUE(result.prefab) << result.error;
    SceneObject* list = result.prefab.Instantiate(canvas)->Find("List");
    auto* grid = list->GetComponent<GridView>();
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(list->GetComponent<RectMask>(), nullptr);   // the cells are clipped to the list
    EXPECT_EQ(grid->columns, 2);
    EXPECT_EQ(list->ChildCount(), 0u);   // the cell is a template, not a child

    std::map<int, std::string> named;
    grid->SetFiller([&](SceneObject& cell, int index) {
        cell.Find("Name")->GetComponent<Label>()->text = "第" + std::to_string(index) + "位";
        named[index] = cell.Name();
    });
    grid->SetCount(5);   // rows of 216 from 30: rows 0..2 cross the 600 high view
    EXPECT_EQ(named.size(), 5u);
    SceneObject* fourth = grid->CellOf(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->Find("Name")->GetComponent<Label>()->text, "第3位");
    const Rect r = Layout::CanvasRect(*fourth), l = Layout::CanvasRect(*list);
    EXPECT_FLOAT_EQ(r.w, 300);
    EXPECT_FLOAT_EQ(r.x, l.x + (700 - 620) / 2.0f + 320);           // second column, the two centred
    EXPECT_FLOAT_EQ(l.y + l.h - (r.y + r.h), 30 + 216);              // second row, below the padding
    EXPECT_EQ(grid->CellOf(5), nullptr);                             // no empty place when not asked for
}

TEST_F(GridTemplateTest, ABrokenCellTemplateIsLoggedAndTheGridStaysEmpty) {
    auto result = Template::FromText(R"({"name":"Screen","children":[{"name":"List","rect":{"size":[700,600]},
        "components":[{"type":"GridView","cell":{"rect":{"size":[300,200]}}}]}]})",
                                     "Screen");
    ASSERT_TRUE(result.prefab) << result.error;
    SceneObject* list = result.prefab.Instantiate(canvas)->Find("List");
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "GridView"));
    if (auto* grid = list->GetComponent<GridView>()) {
        grid->SetCount(4);
        EXPECT_EQ(grid->CellCount(), 0);
    }
}

} // namespace
