// A grid view on the screen: its cells drawn and pressed only inside its frame, scrolled by a
// drag that presses nothing and by the wheel.
#include "FrontendTest.h"

#include "engine/Button.h"
#include "engine/GridView.h"
#include "frontend/PointerInput.h"
#include "support/CanvasSize.h"

#include <vector>

namespace Quillfen::Test {
namespace {

using Engine::Vec2;

// A 600 x 440 list in the middle of the canvas (pixels 447..887 from the top at the design size),
// one column of red 600 x 100 cells 10 apart, over a white ground that takes presses.
constexpr const char* kList = R"(
  {"name":"List","rect":{"size":[600,440]},"components":[{"type":"Image","color":"#FFFFFF","raycast":true},
    {"type":"GridView","spacing":[0,10],
     "cell":{"name":"Cell","rect":{"size":[600,100]},"components":[{"type":"Image","color":"#E85030"},{"type":"Button"}]}}]})";
constexpr float kTop = 447;

class GridViewOnScreenTest : public FrontendTest {
protected:
    void SetUp() override {
        input.SetOutputSize(DesignCanvas().width, DesignCanvas().height);
        grid = LoadInline(kList)->Find("List")->GetComponent<Engine::GridView>();
        ASSERT_NE(grid, nullptr);
        grid->SetFiller([this](Engine::SceneObject& cell, int index) {
            auto* button = cell.GetComponent<Engine::Button>();
            button->RemoveAllListeners();
            button->AddListener([this, index] { pressed.push_back(index); });
        });
        grid->SetCount(40);
    }
    void Tap(Vec2 at) {
        input.Down(at);
        input.Up(at);
    }
    Engine::GridView* grid = nullptr;
    Frontend::PointerInput input;
    std::vector<int> pressed;
};

TEST_F(GridViewOnScreenTest, ADragScrollsTheListAndPressesNoCell) {
    input.Down({375, kTop + 50});
    input.Move({375, kTop + 40});   // not yet a drag: the cell is held
    EXPECT_NE(input.HeldButton(), nullptr);
    input.Move({375, kTop - 100});
    EXPECT_TRUE(input.Dragging());
    EXPECT_EQ(input.HeldButton(), nullptr);
    input.Move({375, kTop - 150});
    input.Up({375, kTop - 150});
    EXPECT_TRUE(pressed.empty());
    EXPECT_FALSE(input.Dragging());
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 200);   // the content followed the finger up

    Tap({375, kTop + 50});   // 250 down the content: item 2, whose row spans 220..320
    EXPECT_EQ(pressed, std::vector<int>{2});
}

TEST_F(GridViewOnScreenTest, ASmallWobbleIsStillATap) {
    input.Down({375, kTop + 50});
    input.Move({380, kTop + 56});
    input.Up({380, kTop + 56});
    EXPECT_EQ(pressed, std::vector<int>{0});
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
}

TEST_F(GridViewOnScreenTest, TheWheelScrollsTheListUnderThePointer) {
    input.Wheel({375, kTop + 200}, -2);   // towards the player: further down the list
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 2 * grid->wheelStep);
    input.Wheel({375, 100}, -2);          // not over the list: nothing
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 2 * grid->wheelStep);
    input.Wheel({375, kTop + 200}, 5);
    EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
}

TEST_F(GridViewOnScreenTest, ACellHalfScrolledOutIsDrawnAndPressedOnlyInsideTheList) {
    grid->SetScrollOffset(50);   // item 0 spans 50 above the list's top edge to 50 below it
    auto& frame = Frame();
    EXPECT_TRUE(Near(frame.Pixel(375, static_cast<int>(kTop) + 25), 0xE8, 0x50, 0x30));
    EXPECT_FALSE(Near(frame.Pixel(375, static_cast<int>(kTop) - 25), 0xE8, 0x50, 0x30));   // clipped away
    EXPECT_TRUE(Near(frame.Pixel(375, static_cast<int>(kTop) + 55), 0xFF, 0xFF, 0xFF));    // the gap between rows

    Tap({375, kTop - 25});
    EXPECT_TRUE(pressed.empty());
    Tap({375, kTop + 25});
    EXPECT_EQ(pressed, std::vector<int>{0});
}

} // namespace
} // namespace Quillfen::Test
