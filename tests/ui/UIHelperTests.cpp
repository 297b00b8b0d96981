/*
 * Checks the table of screens that UIHelper fills and the helpers that open screens through it.
 * The fixture fills the table before each test; a test that needs a live screen then points a
 * code's entry at the probe template, opens it through the helper, runs a few frames so that
 * loading finishes, and reads the parameter bag back from the screen. The last test opens nothing
 * and only compares canvas coordinates.
 */
#include "UiTestSupport.h"

#include "engine/Layout.h"
#include "ui/UIHelper.h"

namespace Quillfen::Test {
namespace {

class UIHelperTest : public UiTest {
protected:
    UIHelperTest() { UIHelper::InitUIConfigs(); }
};

TEST_F(UIHelperTest, TheScreenTableHoldsEveryScreenWithItsFolderAndLayer) {
    // Pins the size of the whole table, so adding or removing a screen means changing this number
    // too.
    EXPECT_EQ(UIManager::UIConfigs().size(), 35u);
    EXPECT_EQ(UIHelper::GetUIConfig(UINameCode::DailyUI)->UiLayer, 2);
    const UIConfigObject* game = UIHelper::GetUIConfig(UINameCode::GameUI);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->UIName, "GameUI");
    EXPECT_EQ(game->Url, "UIs/Game");
    EXPECT_EQ(game->UiLayer, 1);
    EXPECT_EQ(game->BundleName, "");
    EXPECT_EQ(UIHelper::GetUIConfig(UINameCode::None), nullptr);
    EXPECT_EQ(UIHelper::GetUIConfig(UINameCode::LoginUI)->Url, "UIs/Home");
    EXPECT_EQ(UIHelper::GetUIConfig(UINameCode::LoadingMaskUI)->UiLayer, 9);
}

TEST_F(UIHelperTest, ACodeRegisteredTwiceOrANegativeLayerIsRefused) {
    EXPECT_THROW(UIHelper::AddUIConfig(UINameCode::HomeUI, "HomeUI", 1, "UIs/Home", ""), std::invalid_argument);
    // Emptying the table frees HomeUI again, so the second refusal can only come from the layer of
    // -1 and not from the duplicate code.
    UIManager::UIConfigs().clear();
    EXPECT_THROW(UIHelper::AddUIConfig(UINameCode::HomeUI, "HomeUI", -1, "UIs/Home", ""), std::invalid_argument);
}

// The openers hand their bag to the screen; a probe in the coin-rain slot shows what it got.
TEST_F(UIHelperTest, TheCoinRainOpenerPutsItsKeysAndTheCallbackOnlyWhenGiven) {
    UIManager::UIConfigs()[ToInt(UINameCode::BezierRainUI)] = UIConfigObject{"ProbeUI", "UIs/Test", "", 6};
    WriteTemplate("UIs/Test/ProbeUI.json", ProbeTemplate("ProbeUI"));
    // The four anchors all differ, so a mix-up shows: fromAnchorY must be 2 and toAnchorX 3.
    UIHelper::OpenBezierRain(3, 15, 1, 2, 3, 4, {});
    Frames(3);
    UIExtraParam* bag = UIHelper::GetUI(UINameCode::BezierRainUI)->ExtraParam();
    EXPECT_EQ(bag->GetExtra<int>("coinType"), 3);
    EXPECT_EQ(bag->GetExtra<int>("num"), 15);
    EXPECT_FLOAT_EQ(bag->GetExtra<float>("fromAnchorY"), 2);
    EXPECT_FLOAT_EQ(bag->GetExtra<float>("toAnchorX"), 3);
    EXPECT_FALSE(bag->HasExtra<UIExtraParam::Action>("callback"));

    // The screen exists by now, so this open finishes within the call and no frames are needed.
    // The bag is fetched again because a reopen replaces it.
    UIHelper::OpenBezierRain(0, 1, 0, 0, 0, 0, [] {});
    EXPECT_TRUE(UIHelper::GetUI(UINameCode::BezierRainUI)->ExtraParam()->HasExtra<UIExtraParam::Action>("callback"));
}

TEST_F(UIHelperTest, TheAgreementAndAdvertOpenersPutTheirIntegers) {
    WriteTemplate("UIs/Test/ProbeUI.json", ProbeTemplate("ProbeUI"));
    UIManager::UIConfigs()[ToInt(UINameCode::AgreementUI)] = UIConfigObject{"ProbeUI", "UIs/Test", "", 7};
    UIManager::UIConfigs()[ToInt(UINameCode::FakeVideoAdUI)] = UIConfigObject{"ProbeUI", "UIs/Test", "", 7};
    UIHelper::OpenAgreementUI(AgreementTextType::privacy);
    UIHelper::OpenFakeVideoAdUI(5);
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::AgreementUI)->ExtraParam()->GetExtra<int>("type"), 2);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::FakeVideoAdUI)->ExtraParam()->GetExtra<int>("videoType"), 5);
}

TEST_F(UIHelperTest, CanvasPositionsAreMeasuredFromTheCanvasCentre) {
    Engine::SceneObject* layer = UIManager::UICanvas()->Child(2);
    Engine::SceneObject* element = Engine::SceneObject::Create("Coin", layer);
    element->Rect().anchorMin = element->Rect().anchorMax = {1, 1};   // top-right corner
    element->Rect().anchoredPosition = {-75, -134};
    const Engine::Vec2 p = UIHelper::GetUICanvasRelativePos(*element);
    // The anchor lies half a canvas from the centre, at (375, 667), so the offset of (-75, -134)
    // gives (300, 533).
    EXPECT_FLOAT_EQ(p.x, 375 - 75);
    EXPECT_FLOAT_EQ(p.y, 667 - 134);
    const Engine::Vec2 w = UIHelper::WorldToUIAnchorPoint({375, 667, 0});
    EXPECT_FLOAT_EQ(w.x, 0);
    EXPECT_FLOAT_EQ(w.y, 0);
}

} // namespace
} // namespace Quillfen::Test
