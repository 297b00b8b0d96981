#include "FrontendTest.h"

#include "data/TableHelper.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "frontend/PointerInput.h"
#include "game/MissionManager.h"
#include "screens/GameUI.h"
#include "screens/ScreenTypes.h"
#include "ui/UIHelper.h"
#include "support/CanvasSize.h"

#include <vector>

namespace Quillfen::Test {
namespace {

using Engine::Vec2;

// Two layers: a button at the centre, and above it a dialog layer whose panel covers the left half.
constexpr const char* kLayers = R"(
  {"name":"Layer0","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},"children":[
    {"name":"Start","rect":{"size":[300,120]},"components":[{"type":"Image","color":"#E85030"},{"type":"Button","arg":1}],
     "children":[{"name":"Icon","rect":{"pos":[-100,0],"size":[60,60]},"components":[{"type":"Image","color":"#FFFFFF","raycast":true}]}]},
    {"name":"Off","rect":{"pos":[0,300],"size":[300,120]},"components":[{"type":"Button","arg":2,"interactable":false}]}]},
  {"name":"Layer1","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},"children":[
    {"name":"Panel","rect":{"anchorMin":[0,0],"anchorMax":[0.5,1],"size":[0,0],"pivot":[0,0]},
     "components":[{"type":"Image","color":"#00000080","raycast":true}]},
    {"name":"Ghost","active":false,"rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
     "components":[{"type":"Button","arg":3}]},
    {"name":"Secret","rect":{"pos":[100,0],"size":[200,200]},"components":[{"type":"Button","arg":999,"hidden":true}]},
    {"name":"Level","rect":{"pos":[0,-400],"size":[200,40]},"components":[{"type":"Button"},{"type":"Slider"}]}]})";

class PointerInputTest : public FrontendTest {
protected:
    void SetUp() override {
        input.SetOutputSize(DesignCanvas().width, DesignCanvas().height);   // the output at the canvas's own size
        root = LoadInline(kLayers);
        for (const char* path : {"Layer0/Start", "Layer0/Off", "Layer1/Ghost", "Layer1/Secret"}) {
            auto* button = root->Find(path)->GetComponent<Engine::Button>();
            button->AddListener([this, path] { pressed.push_back(path); });
        }
    }
    void Tap(Vec2 down, Vec2 up) {
        input.Down(down);
        input.Up(up);
    }
    Engine::SceneObject* root = nullptr;
    Frontend::PointerInput input;
    std::vector<std::string> pressed;
};

TEST_F(PointerInputTest, ATapOnAButtonPressesItOnRelease) {
    input.Down({475, 667});   // right part of Start, clear of the panel
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(root->Find("Layer0/Start")->GetComponent<Engine::Button>()->held);
    input.Up({480, 660});
    EXPECT_EQ(pressed, std::vector<std::string>{"Layer0/Start"});
    EXPECT_FALSE(root->Find("Layer0/Start")->GetComponent<Engine::Button>()->held);
}

TEST_F(PointerInputTest, AHiddenButtonTakesNoPressAndTheButtonBeneathItDoes) {
    Tap({475, 667}, {475, 667});   // where the hidden button lies over Start
    EXPECT_EQ(pressed, std::vector<std::string>{"Layer0/Start"});
    EXPECT_TRUE(root->Find("Layer1/Secret")->GetComponent<Engine::Button>()->Press()) << "code still presses it";
}

TEST_F(PointerInputTest, APressOnASliderSetsTheLevelUnderItAndADragMovesIt) {
    auto* slider = root->Find("Layer1/Level")->GetComponent<Engine::Slider>();
    // The track runs from x 275 to 475, 400 below the centre (y 1067) in output pixels.
    input.Down({425, 1067});
    EXPECT_EQ(slider->Value(), 75);
    input.Move({445, 1067});
    input.Move({325, 1070});
    EXPECT_EQ(slider->Value(), 25);
    input.Up({325, 1070});
    EXPECT_TRUE(pressed.empty()) << "a drag presses nothing";
}

TEST_F(PointerInputTest, AHigherLayerCoversTheButtonBelowIt) {
    Tap({300, 667}, {300, 667});   // Start's left part lies under the panel of Layer1
    EXPECT_TRUE(pressed.empty());
    root->Find("Layer1/Panel")->SetActive(false);   // an inactive cover never takes the press
    Tap({300, 667}, {300, 667});
    EXPECT_EQ(pressed, std::vector<std::string>{"Layer0/Start"});
}

TEST_F(PointerInputTest, AReleaseAwayFromTheButtonPressesNothing) {
    input.Down({475, 667});
    input.Move({700, 100});
    EXPECT_FALSE(root->Find("Layer0/Start")->GetComponent<Engine::Button>()->held);
    input.Up({700, 100});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(PointerInputTest, APressOnAChildThatTakesPressesGoesToTheButtonAboveIt) {
    root->Find("Layer1/Panel")->SetActive(false);
    Tap({275, 667}, {275, 667});   // the white icon inside Start
    EXPECT_EQ(pressed, std::vector<std::string>{"Layer0/Start"});
}

TEST_F(PointerInputTest, ANonInteractableButtonAndEmptyPlacesPressNothing) {
    Tap({475, 367}, {475, 367});   // "Off"
    Tap({700, 1300}, {700, 1300}); // nothing there
    Tap({-5, 667}, {-5, 667});     // outside the output
    EXPECT_TRUE(pressed.empty());
}

TEST_F(PointerInputTest, TheTargetIsFoundInTheScaledOutputOfAWindow) {
    input.SetOutputSize(900, 667);   // canvas 375 x 667 at x 262
    Tap({262 + 237, 333}, {262 + 237, 333});
    EXPECT_EQ(pressed, std::vector<std::string>{"Layer0/Start"});
    pressed.clear();
    Tap({100, 333}, {100, 333});   // in the letterbox
    EXPECT_TRUE(pressed.empty());
}

TEST_F(PointerInputTest, AButtonDestroyedWhileHeldIsForgotten) {
    input.Down({475, 667});
    Engine::SceneObject::Destroy(root->Find("Layer0/Start"));
    Frames(1);
    input.Up({475, 667});
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(input.HeldButton(), nullptr);
}

// The shipped board in play: a press on any cell or tray candidate reaches that piece's button,
// through its layers and past the cursor drawn over the cells.
TEST_F(FrontendTest, EveryCellAndCandidateOfTheBoardInPlayTakesAPress) {
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    ScreenTypes::RegisterAll();
    UIHelper::InitUIConfigs();
    TableHelper::InitTableConfigs();
    TableHelper::LoadAllTablesSync();
    UIHelper::OpenUI(UINameCode::GameUI);
    Frames(3);
    auto* ui = dynamic_cast<GameUI*>(UIHelper::GetUI(UINameCode::GameUI));
    ASSERT_NE(ui, nullptr);
    // Whether a press on the piece's centre reaches its own button.
    auto takesPress = [](const PieceItem* piece) {
        const Vec2 at = Engine::Layout::ToCanvas(piece->Object(), {0, 0});
        const auto* target = Frontend::PointerInput::TargetAt(DesignCanvas().width, DesignCanvas().height, {at.x, DesignCanvas().Size().y - at.y});
        return Frontend::PointerInput::ButtonOf(target) == piece->Object().GetComponent<Engine::Button>();
    };
    for (std::size_t i = 0; i < ui->Board().Cells().size(); ++i)
        EXPECT_TRUE(takesPress(ui->CellItem(static_cast<int>(i)))) << "cell " << i;
    for (const BoardPiece& c : ui->Board().Tray())
        EXPECT_TRUE(takesPress(ui->CandidateItem(c.TargetIndex))) << "candidate " << c.TargetIndex;
    EXPECT_GE(ui->Board().Tray().size(), 2u);
}

} // namespace
} // namespace Quillfen::Test
