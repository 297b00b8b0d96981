/*
 * Presses the back key over different stacks of screens and checks which of them remain. OpenAll()
 * opens screens in the given order and lets each load; Back() sends the key through
 * Engine::BackKey and requires that something takes it. Tests of a press that nothing takes call
 * UIBackKey::Press() directly and expect false. Frames run after a press because a closed screen
 * goes only at the end of the frame.
 */
#include "ScreensTestSupport.h"

#include "app/GameApp.h"
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "screens/FakeVideoAdUI.h"
#include "storage/SettingManager.h"
#include "ui/UIBackKey.h"

namespace Quillfen::Test {
namespace {

class DialogBackKeyTest : public ScreensTest {
protected:
    DialogBackKeyTest() {
        GameApp::RegisterScreenTypes();   // the boot screens as well
        SettingManager::Init();
        UIBackKey::Install();
    }

    void OpenAll(std::initializer_list<UINameCode> codes) {
        for (UINameCode code : codes) {
            UIHelper::OpenUI(code);
            Frames(3);
            ASSERT_NE(UIHelper::GetUI(code), nullptr) << log.Dump();
        }
    }
    // Presses back as the front-end does and lets the frame end, so that destroyed screens go.
    void Back() {
        ASSERT_TRUE(Engine::BackKey::Press());
        Frames(1);
    }
    static bool Has(UINameCode code) { return UIHelper::GetUI(code) != nullptr; }
};

TEST_F(DialogBackKeyTest, ClosesTheTopLayerFirstThenTheLastOpenedOnALayerAndThenHomeAsksWhetherToQuit) {
    // Settings and ranking share layer 2, the agreement sits on layer 7, home on layer 1.
    OpenAll({UINameCode::HomeUI, UINameCode::SettingUI, UINameCode::RankUI, UINameCode::AgreementUI});
    Back();
    EXPECT_FALSE(Has(UINameCode::AgreementUI));
    EXPECT_TRUE(Has(UINameCode::RankUI));
    EXPECT_TRUE(Has(UINameCode::SettingUI));
    Back();
    EXPECT_FALSE(Has(UINameCode::RankUI));
    EXPECT_TRUE(Has(UINameCode::SettingUI));
    Back();
    EXPECT_FALSE(Has(UINameCode::SettingUI));
    EXPECT_FALSE(Has(UINameCode::QuitConfirmUI)) << "the home screen asks only when no dialog took the key";
    // With the dialogs gone, this press opens the quit question and leaves home open. The two
    // further frames give the question time to load.
    Back();
    Frames(2);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::QuitConfirmUI));
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::HomeUI));
    Back();   // no: back to the game
    EXPECT_FALSE(Has(UINameCode::QuitConfirmUI));
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::HomeUI));
    EXPECT_FALSE(Engine::Engine::Instance().QuitRequested());
}

TEST_F(DialogBackKeyTest, TheBoardIsAPageThatTakesNoBackKey) {
    OpenAll({UINameCode::GameUI});
    EXPECT_FALSE(UIBackKey::Press());
    Frames(1);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::GameUI));
}

TEST_F(DialogBackKeyTest, ClosesADialogThroughItsCloseButtonsPathWithTheClickSound) {
    OpenAll({UINameCode::SimpleHelpUI});
    // Counted after the dialog has opened, so only a sound from the press and its frame can make
    // up the difference of one.
    const std::size_t soundsBefore = audio->Plays().size();
    Back();
    EXPECT_FALSE(Has(UINameCode::SimpleHelpUI));
    EXPECT_EQ(audio->Plays().size(), soundsBefore + 1);
}

TEST_F(DialogBackKeyTest, AHiddenDialogIsSkippedAndTheOneBeneathCloses) {
    OpenAll({UINameCode::SettingUI, UINameCode::AgreementUI});
    // CloseUI hides the agreement without destroying it, so it still exists on the higher layer.
    // The press has to pass over it and close the settings below.
    UIHelper::CloseUI(UINameCode::AgreementUI);
    Back();
    EXPECT_FALSE(Has(UINameCode::SettingUI));
    EXPECT_TRUE(Has(UINameCode::AgreementUI)) << "hidden screens are left as they are";
}

struct CoverCase {
    std::string name;
    UINameCode cover;
};

class DialogBackKeyCoverTest : public DialogBackKeyTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(DialogBackKeyCoverTest, DoesNothingWhileABootScreenCoversTheDialogs) {
    OpenAll({UINameCode::SettingUI});
    UIHelper::OpenUI(GetParam().cover);
    Frames(3);
    ASSERT_TRUE(UIHelper::IsUIOpen(GetParam().cover)) << log.Dump();
    // Without a cover this press would close the settings dialog, as the first test shows. Under a
    // cover it must be left untaken, and both the dialog and the cover stay open.
    EXPECT_FALSE(UIBackKey::Press());
    Frames(1);
    EXPECT_TRUE(Has(UINameCode::SettingUI));
    EXPECT_TRUE(UIHelper::IsUIOpen(GetParam().cover));
}

INSTANTIATE_TEST_SUITE_P(Covers, DialogBackKeyCoverTest,
                         ::testing::Values(CoverCase{"LoadingPage", UINameCode::LoadingPageUI},
                                           CoverCase{"LoadingMask", UINameCode::LoadingMaskUI}),
                         [](const auto& test) { return test.param.name; });

TEST_F(DialogBackKeyTest, TheAdvertKeepsTheBackKeyUntilItsSkipButtonShowsThenCloses) {
    OpenAll({UINameCode::SettingUI});
    UIHelper::OpenFakeVideoAdUI(0);
    Frames(3);
    ASSERT_TRUE(Has(UINameCode::FakeVideoAdUI)) << log.Dump();
    Back();
    EXPECT_TRUE(Has(UINameCode::FakeVideoAdUI)) << "no way out before the countdown ends";
    EXPECT_TRUE(Has(UINameCode::SettingUI)) << "the dialog under the advert stays";
    // 310 frames of 0.1 s make 31 s, just past the 30 s that the advert counts down.
    Frames(310, 0.1f);
    Back();
    EXPECT_FALSE(Has(UINameCode::FakeVideoAdUI));
    EXPECT_TRUE(Has(UINameCode::SettingUI));
}

} // namespace
} // namespace Quillfen::Test
