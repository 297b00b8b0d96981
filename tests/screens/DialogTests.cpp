/*
 * Checks the common dialogs one after another: settings, agreement, floating tips, help, the mock
 * advert, the way from home to the settings, and the notice about failed saves. A test opens a
 * screen, lets frames pass until it has loaded, presses buttons by their number and compares nodes
 * and labels with the stored values or resources. The settings tests call SettingManager::Init()
 * before opening the dialog. A closed screen is destroyed with the next frame, so its pointer must
 * not be used after that.
 */
#include "ScreensTestSupport.h"

#include "data/HelpTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "screens/AgreementUI.h"
#include "screens/FakeVideoAdUI.h"
#include "screens/HomeUI.h"
#include "engine/TextScale.h"
#include "screens/SettingUI.h"
#include "engine/Slider.h"
#include "screens/SimpleHelpUI.h"
#include "screens/SaveFailedNotice.h"
#include "screens/SimpleTipsUI.h"
#include "storage/StorageHelper.h"
#include "storage/SettingManager.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Quillfen::Test {
namespace {

using Engine::Label;
using Engine::SceneObject;

// A missing node and a node without a Label both give "<no label>", so a comparison fails with a
// readable text instead of a crash.
std::string LabelText(UIBase& screen, std::string_view node) {
    SceneObject* found = screen.FindNode(node);
    Label* label = found ? found->GetComponent<Label>() : nullptr;
    return label ? label->Text() : "<no label>";
}

// ---- settings --------------------------------------------------------------------------------

class SettingUITest : public ScreensTest {
protected:
    static float Knob(SettingUI& ui, std::string_view switchName) {
        // The knob is the first child of the switch's node. Its x is -37 when the switch is off
        // and 37 when it is on.
        return ui.FindNode(switchName)->Child(0)->Rect().anchoredPosition.x;
    }
};

TEST_F(SettingUITest, OpeningWithMusicOffPutsOnlyTheMusicKnobOnTheLeft) {
    SettingManager::Init();
    // Changed before the dialog opens, so the dialog has to take the music switch from the stored
    // settings, while the other two are still on.
    SettingManager::SetIsMusicOn(false);
    SettingUI* ui = Open<SettingUI>(UINameCode::SettingUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_FALSE(ui->IsMusicOn());
    EXPECT_FLOAT_EQ(Knob(*ui, "_musicButtonGo"), -37) << "off: the knob stands left";
    EXPECT_FLOAT_EQ(Knob(*ui, "_soundButtonGo"), 37) << "on: the knob stands right";
    EXPECT_FLOAT_EQ(Knob(*ui, "_vibrationButtonGo"), 37);
    EXPECT_FALSE(SettingManager::IsMusicOn()) << "the values are written back unchanged";
}

TEST_F(SettingUITest, TogglingSoundTwiceReturnsTheKnobAndTheStoredSwitch) {
    SettingManager::Init();
    SettingUI* ui = Open<SettingUI>(UINameCode::SettingUI);
    // Button 2 is the sound switch and button 3 the vibration switch. A press stores its change at
    // once, so the manager is asked without a frame in between.
    ASSERT_TRUE(ui->PressButton(2));
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_FLOAT_EQ(Knob(*ui, "_soundButtonGo"), -37);
    ASSERT_TRUE(ui->PressButton(2));
    EXPECT_TRUE(SettingManager::IsSoundOn());
    EXPECT_FLOAT_EQ(Knob(*ui, "_soundButtonGo"), 37);
    ui->PressButton(3);
    EXPECT_FALSE(SettingManager::IsVibrateOn());
}

TEST_F(SettingUITest, TheLargeTextSwitchStartsOffAndAppliesAndStoresEachPressAtOnce) {
    SettingManager::Init();
    SettingUI* ui = Open<SettingUI>(UINameCode::SettingUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_FALSE(ui->IsLargeText());
    EXPECT_FLOAT_EQ(Knob(*ui, "_textSizeButtonGo"), -37);
    ASSERT_TRUE(ui->PressButton(4));
    // One press has to reach three places: the size in use, the stored number, which is 1 for
    // large, and the knob.
    EXPECT_EQ(Engine::TextScale::Size(), Engine::TextSize::Large);
    EXPECT_EQ(SettingManager::Data()->TextSize, 1);
    EXPECT_FLOAT_EQ(Knob(*ui, "_textSizeButtonGo"), 37);
    ui->PressButton(0);
    // This frame destroys the closed dialog. The pointer is therefore taken anew below, and the
    // new dialog can know the size only from the stored settings.
    Frames(1);
    // Opened again, the dialog shows the stored size.
    ui = Open<SettingUI>(UINameCode::SettingUI);
    EXPECT_TRUE(ui->IsLargeText());
    ASSERT_TRUE(ui->PressButton(4));
    EXPECT_EQ(Engine::TextScale::Size(), Engine::TextSize::Normal);
    // The text size is kept together with the other settings, so storing it must leave the three
    // switches on.
    EXPECT_TRUE(SettingManager::IsMusicOn() && SettingManager::IsSoundOn() && SettingManager::IsVibrateOn());
}

TEST_F(SettingUITest, TheTrayModeButtonsShowTheChosenModeAndStoreEachPress) {
    SettingManager::Init();
    SettingUI* ui = Open<SettingUI>(UINameCode::SettingUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    // An option's first child is its mark, which is active while the option is chosen. The lambda
    // captures ui by reference, so after the dialog is opened again it looks at the new one.
    const auto chosen = [&](std::string_view option) { return ui->FindNode(option)->Child(0)->ActiveSelf(); };
    EXPECT_EQ(ui->TrayMode(), TrayMode::Classic);
    EXPECT_TRUE(chosen("_trayModeClassicGo"));
    EXPECT_FALSE(chosen("_trayModeDecoysGo"));
    // Button 6 chooses the decoys and button 5 the classic tray. Unlike the switches, each stands
    // for one fixed mode, so pressing it twice does not switch back.
    ASSERT_TRUE(ui->PressButton(6));
    EXPECT_EQ(SettingManager::TrayMode(), TrayMode::Decoys);
    EXPECT_EQ(SettingManager::Data()->TrayMode, 1);
    EXPECT_FALSE(chosen("_trayModeClassicGo"));
    EXPECT_TRUE(chosen("_trayModeDecoysGo"));
    ASSERT_TRUE(ui->PressButton(6));   // pressed again, it stays chosen
    EXPECT_EQ(SettingManager::TrayMode(), TrayMode::Decoys);
    ui->PressButton(0);
    Frames(1);
    // Opened again, the dialog shows the stored mode; the other button goes back to the classic tray.
    ui = Open<SettingUI>(UINameCode::SettingUI);
    EXPECT_TRUE(chosen("_trayModeDecoysGo"));
    ASSERT_TRUE(ui->PressButton(5));
    EXPECT_EQ(SettingManager::TrayMode(), TrayMode::Classic);
    EXPECT_TRUE(chosen("_trayModeClassicGo"));
    EXPECT_FALSE(chosen("_trayModeDecoysGo"));
}

TEST_F(SettingUITest, TheLevelSlidersShowTheStoredLevelsAndEveryMoveIsStoredAndShownInPercent) {
    SettingManager::Init();
    SettingManager::SetMusicVolume(40);
    SettingUI* ui = Open<SettingUI>(UINameCode::SettingUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    auto* music = ui->FindNodeComponent<Engine::Slider>("_musicVolumeSlider");
    auto* sound = ui->FindNodeComponent<Engine::Slider>("_soundVolumeSlider");
    ASSERT_TRUE(music && sound);
    EXPECT_EQ(music->Value(), 40);
    EXPECT_EQ(sound->Value(), 100);
    EXPECT_EQ(ui->FindNodeComponent<Engine::Label>("_musicVolumeTMP")->Text(), "40%");
    // One step of the sound slider is worth 10, as it goes from 100 to 90. At that size five steps
    // down from 40 would end at -10, and the level stops at 0 instead.
    music->StepBy(-5);
    sound->StepBy(-1);
    EXPECT_EQ(SettingManager::MusicVolume(), 0);
    EXPECT_EQ(SettingManager::SoundVolume(), 90);
    EXPECT_EQ(ui->FindNodeComponent<Engine::Label>("_musicVolumeTMP")->Text(), "0%");
    EXPECT_EQ(ui->FindNodeComponent<Engine::Label>("_soundVolumeTMP")->Text(), "90%");
    EXPECT_TRUE(SettingManager::IsMusicOn()) << "the switch stays as it was";
}

TEST_F(SettingUITest, TheQuitButtonAsksFirst) {
    SettingManager::Init();
    SettingUI* ui = Open<SettingUI>(UINameCode::SettingUI);
    ASSERT_TRUE(ui->PressButton(203));
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::QuitConfirmUI));
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::SettingUI));
    EXPECT_FALSE(Engine::Engine::Instance().QuitRequested());
    // Button 203 only put the question over the settings; the quit is requested by button 1 of
    // that question.
    ASSERT_TRUE(UIHelper::GetUI(UINameCode::QuitConfirmUI)->PressButton(1));
    EXPECT_TRUE(Engine::Engine::Instance().QuitRequested());
}

TEST_F(SettingUITest, TheLinksOpenTheAgreementAndTheCloseButtonDestroysTheDialog) {
    SettingManager::Init();
    SettingUI* ui = Open<SettingUI>(UINameCode::SettingUI);
    ui->PressButton(202);
    Frames(3);
    auto* agreement = dynamic_cast<AgreementUI*>(UIHelper::GetUI(UINameCode::AgreementUI));
    ASSERT_NE(agreement, nullptr);
    // Button 202 leads to the same title as type 2 in the agreement cases below.
    EXPECT_EQ(LabelText(*agreement, "_titleTMP"), "隐私政策");
    ui->PressButton(0);
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::SettingUI), nullptr);
}

// ---- agreement -------------------------------------------------------------------------------

struct AgreementCase {
    std::string name;
    int type;
    std::string title;
    std::string resource;   // its text is the content; none when empty
};

class AgreementUITest : public ScreensTest, public ::testing::WithParamInterface<AgreementCase> {};

TEST_P(AgreementUITest, ShowsTheTextOfItsType) {
    const AgreementCase& c = GetParam();
    UIExtraParam* bag = UIExtraParam::GetInstance();
    // The screen learns which text to show from the bag, under the key "type", so the value has to
    // be in place before it opens.
    bag->PutExtra("type", c.type);
    AgreementUI* ui = Open<AgreementUI>(UINameCode::AgreementUI, bag);
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_EQ(LabelText(*ui, "_titleTMP"), c.title);
    // The expected text is read from the same resource as the dialog's, so it can be edited
    // without changing the test. A resource that failed to load could look the same on both sides;
    // the check for more than 200 bytes below rules that out.
    const std::string expected = c.resource.empty() ? "" : Engine::Resources::Load(c.resource, Engine::ResourceKind::Text).data;
    EXPECT_EQ(LabelText(*ui, "_contentTMP"), expected);
    if (!c.resource.empty()) {
        EXPECT_GT(expected.size(), 200u);
    }
    ui->PressButton(0);
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::AgreementUI), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Types, AgreementUITest,
                         ::testing::Values(AgreementCase{"User", 1, "用户协议", "txt_user"},
                                           AgreementCase{"Privacy", 2, "隐私政策", "txt_privacy"},
                                           AgreementCase{"Other", 7, "", ""}),
                         [](const auto& test) { return test.param.name; });

TEST_F(ScreensTest, AMissingAgreementTextIsLoggedAndShowsNothing) {
    // The overlay becomes the only resource root, and only the dialog's template is copied into
    // it. The screen can therefore load while its text cannot be found.
    Engine::Resources::SetRoots({overlay.Path() / "resources"});
    WriteFile(overlay.Path() / "resources/UIs/Common/AgreementUI.json",
              ReadFile(std::filesystem::path(QUILLFEN_SOURCE_RESOURCES) / "UIs/Common/AgreementUI.json"));
    UIHelper::OpenAgreementUI(AgreementTextType::user);
    Frames(3);
    auto* ui = dynamic_cast<AgreementUI*>(UIHelper::GetUI(UINameCode::AgreementUI));
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_EQ(LabelText(*ui, "_contentTMP"), "");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "txt_user")) << log.Dump();
}

// ---- tips ------------------------------------------------------------------------------------

class SimpleTipsUITest : public ScreensTest {
protected:
    static std::vector<SimpleTipsItem*> Shown(SimpleTipsUI& ui) {
        std::vector<SimpleTipsItem*> items;
        // Without the second argument the search leaves out inactive objects, so lines waiting in
        // the pool are not returned. The test of the pool's limit passes true to get those as
        // well.
        ui.Object().GetComponentsInChildren(items);
        return items;
    }
};

TEST_F(SimpleTipsUITest, ThreeQuickTipsFloatUpTogetherForTwoSecondsEach) {
    UIHelper::TipMessage("第一条");
    Frames(3);
    auto* ui = dynamic_cast<SimpleTipsUI*>(UIHelper::GetUI(UINameCode::SimpleTipsUI));
    ASSERT_NE(ui, nullptr) << log.Dump();
    // The screen is open by now, so these two tips need no frames to load it. One goes to the
    // screen directly and one through UIHelper, and both must show a line at once.
    SimpleTipsUI::TipMessage("第二条");
    UIHelper::TipMessage("第三条");
    ASSERT_EQ(Shown(*ui).size(), 3u);
    std::vector<std::string> texts;
    for (SimpleTipsItem* item : Shown(*ui)) texts.push_back(item->Text());
    // The order of the lines among the children does not matter here, so the texts are sorted
    // first. The sort compares bytes, which puts 三 before 二 in the expected list.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"第一条", "第三条", "第二条"}));

    // Halfway through their two seconds the lines stand near 100. The range from 80 to 120 allows
    // for the frame steps and for the first tip, which started a few frames earlier.
    AdvanceSeconds(1.0, 0.1f);
    for (SimpleTipsItem* item : Shown(*ui)) {
        EXPECT_GT(item->Object().Rect().anchoredPosition.y, 80);
        EXPECT_LT(item->Object().Rect().anchoredPosition.y, 120);
    }
    // This brings the time to 2.3 s, past the life of all three lines. They are kept in the pool
    // for later tips and not destroyed.
    AdvanceSeconds(1.3, 0.1f);
    EXPECT_TRUE(Shown(*ui).empty());
    EXPECT_EQ(ui->Pool().CountInactive(), 3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::SimpleTipsUI)) << "the tips screen stays open";
}

TEST_F(SimpleTipsUITest, ATipReopensTheSameScreenAndReusesAWaitingLine) {
    UIHelper::TipMessage("一");
    Frames(3);
    UIBase* first = UIHelper::GetUI(UINameCode::SimpleTipsUI);
    AdvanceSeconds(2.2, 0.1f);
    auto* ui = dynamic_cast<SimpleTipsUI*>(first);
    ASSERT_EQ(ui->Pool().CountInactive(), 1);
    UIHelper::TipMessage("二");
    EXPECT_EQ(UIHelper::GetUI(UINameCode::SimpleTipsUI), first);
    ASSERT_EQ(Shown(*ui).size(), 1u);
    EXPECT_EQ(Shown(*ui)[0]->Text(), "二");
    // The second tip took the waiting line out of the pool. A newly made line would have raised
    // the total to 2.
    EXPECT_EQ(ui->Pool().CountAll(), 1);
    EXPECT_TRUE(ui->ExtraParam()->IsEmpty()) << "the screen clears its bag after reading the text";
}

TEST_F(SimpleTipsUITest, OverADialogATipFloatsInTheBandItLeavesAndCoversNoneOfItAllTheWayUp) {
    UIHelper::TipMessage("一");
    Frames(3);
    auto* ui = dynamic_cast<SimpleTipsUI*>(UIHelper::GetUI(UINameCode::SimpleTipsUI));
    ASSERT_NE(ui, nullptr);
    // With no dialog open, where the template puts it: the middle of the screen.
    const Engine::Rect canvas = Engine::Layout::CanvasRect(ui->Object());
    EXPECT_FLOAT_EQ(Shown(*ui).at(0)->Object().Rect().anchorMin.y, 0.5f);
    // Lets the first line finish and return to the pool, so that the second tip is the only line
    // shown over the dialog.
    AdvanceSeconds(2.2, 0.1f);

    UIHelper::OpenUI(UINameCode::PowerGetUI);
    Frames(3);
    UIBase* dialog = UIHelper::GetUI(UINameCode::PowerGetUI);
    ASSERT_NE(dialog, nullptr);
    const Engine::Rect panel = Engine::Layout::CanvasRect(*dialog->Object().Find("Panel"));
    const Engine::Rect title = Engine::Layout::CanvasRect(*dialog->Object().Find("Panel/Title"));
    UIHelper::TipMessage("二");
    ASSERT_EQ(Shown(*ui).size(), 1u);
    const Engine::SceneObject& line = Shown(*ui)[0]->Object();
    // 21 steps of 0.1 s follow the line through its whole rise, since a line that starts clear of
    // the dialog could still float into it later.
    for (int step = 0; step < 21; ++step) {
        const Engine::Rect r = Engine::Layout::CanvasRect(line);
        // y grows upwards. The line must lie wholly below the panel or wholly above it, and the
        // title counts too, as it may stand higher than the panel's top edge.
        EXPECT_TRUE(r.y + r.h <= panel.y || r.y >= std::max(panel.y + panel.h, title.y + title.h))
            << "at " << step << ": the line at " << r.y << ".." << r.y + r.h << ", the dialog from " << panel.y;
        EXPECT_GE(r.y, canvas.y - 0.5f) << step;
        AdvanceSeconds(0.1, 0.1f);
    }
}

namespace {
struct BandCase {
    const char* name;
    float contentBottom, contentTop;   // on a canvas from 0 to 1000; a rise of 200
    // Where the rise begins, or nullopt when there is no dialog content to keep clear of or no
    // band is left beside it.
    std::optional<float> start;
};
class RiseStartTest : public ::testing::TestWithParam<BandCase> {};
} // namespace

TEST_P(RiseStartTest, TakesTheMiddleOfTheLargerBandTheDialogLeaves) {
    const BandCase& c = GetParam();
    // The rise of 200 is centred in the larger band, so it begins 100 below the band's middle.
    // Content from 400 to 900 leaves 400 below and 100 above; the middle of the lower band is 200,
    // and the line starts at 100.
    EXPECT_EQ(SimpleTipsUI::RiseStart(0, 1000, c.contentBottom, c.contentTop, 200), c.start);
}

// Content from 300 to 700 leaves 300 on both sides, and the upper band wins the tie: its middle is
// 850, so the start is 750. Content from -10 to 1010 leaves nothing on either side.
INSTANTIATE_TEST_SUITE_P(Cases, RiseStartTest, ::testing::Values(
    BandCase{"RoomBelow", 400, 900, 100},       // below: 0..400, its middle 200
    BandCase{"RoomAbove", 100, 600, 700},       // above: 600..1000, its middle 800
    BandCase{"EvenBandsTakeTheTop", 300, 700, 750},
    BandCase{"NoDialogContent", 500, 500, std::nullopt},
    BandCase{"ContentOverTheWholeCanvas", -10, 1010, std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SimpleTipsUITest, AnEmptyTipOpensTheScreenWithoutALine) {
    UIHelper::TipMessage("");
    Frames(3);
    auto* ui = dynamic_cast<SimpleTipsUI*>(UIHelper::GetUI(UINameCode::SimpleTipsUI));
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(Shown(*ui).empty());
}

TEST_F(SimpleTipsUITest, AtMostTenLinesWaitAndDestroyingTheScreenClearsThem) {
    UIHelper::TipMessage("0");
    Frames(3);
    auto* ui = dynamic_cast<SimpleTipsUI*>(UIHelper::GetUI(UINameCode::SimpleTipsUI));
    // Together with the first tip this makes twelve lines at once, more than the pool keeps. When
    // they finish, ten go into the pool and two are destroyed.
    for (int i = 1; i < 12; ++i) UIHelper::TipMessage(std::to_string(i));
    AdvanceSeconds(2.5, 0.1f);
    EXPECT_EQ(ui->Pool().CountInactive(), 10);
    std::vector<SimpleTipsItem*> all;
    ui->Object().GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 10u) << "the two lines beyond the pool's limit were destroyed";
    ui->DestroySelf();
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::SimpleTipsUI), nullptr);
}

// ---- help ------------------------------------------------------------------------------------

class SimpleHelpUITest : public ScreensTest {
protected:
    SimpleHelpUITest() {
        TableHelper::InitTableConfigs();
        // These tests read only the help table, so it is the one table loaded here.
        TableManager::LoadTableSync<HelpTableDataItem>();
    }
};

TEST_F(SimpleHelpUITest, HelpIdOneShowsTheTitleAndContentOfHelpRowOne) {
    SimpleHelpUI::OpenHelpPanel(SimpleHelpUI::HelpIdEnum::PowerGet);
    Frames(3);
    auto* ui = dynamic_cast<SimpleHelpUI*>(UIHelper::GetUI(UINameCode::SimpleHelpUI));
    ASSERT_NE(ui, nullptr) << log.Dump();
    // The expected texts come from the table's own row, so the help texts can change without
    // breaking the test.
    const HelpTableDataItem* row = TableManager::GetTableItem<HelpTableDataItem>(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(LabelText(*ui, "_titleTMP"), row->Title);
    EXPECT_EQ(LabelText(*ui, "_contentTMP"), row->Content);
}

TEST_F(SimpleHelpUITest, AnIdWithoutARowLeavesTheLabelsAsTheyWere) {
    SimpleHelpUI::OpenHelpPanel(SimpleHelpUI::HelpIdEnum::Rank);
    Frames(3);
    auto* ui = dynamic_cast<SimpleHelpUI*>(UIHelper::GetUI(UINameCode::SimpleHelpUI));
    const std::string title = LabelText(*ui, "_titleTMP");
    // The panel is already open, and the cast gives an id for which the table has no row. The
    // second call therefore finds nothing to show and must leave the earlier title in place.
    SimpleHelpUI::OpenHelpPanel(static_cast<SimpleHelpUI::HelpIdEnum>(77));
    EXPECT_EQ(LabelText(*ui, "_titleTMP"), title);
    ui->PressButton(0);
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::SimpleHelpUI), nullptr);
}

// ---- mock advert -----------------------------------------------------------------------------

class FakeVideoAdUITest : public ScreensTest {
protected:
    FakeVideoAdUI* OpenAd() {
        UIHelper::OpenFakeVideoAdUI(3);
        // Stops at the first frame in which the screen exists, after at most five. A fixed number
        // of frames could let the countdown run on by an unknown amount, and the next test checks
        // the time left to within a fraction of a frame.
        for (int i = 0; i < 5 && !UIHelper::GetUI(UINameCode::FakeVideoAdUI); ++i) Frames(1);
        Frames(1);   // its first frame: started and counted once
        return dynamic_cast<FakeVideoAdUI*>(UIHelper::GetUI(UINameCode::FakeVideoAdUI));
    }
    static bool Shown(UIBase& ui, std::string_view node) { return ui.FindNode(node)->ActiveSelf(); }
};

TEST_F(FakeVideoAdUITest, CountsDownThirtyRealSecondsWhileGameTimeStandsStill) {
    FakeVideoAdUI* ad = OpenAd();
    ASSERT_NE(ad, nullptr) << log.Dump();
    EXPECT_EQ(ad->VideoType(), 3);
    // The advert stops the game's clock, so its own countdown has to run on real time to get
    // anywhere.
    EXPECT_FLOAT_EQ(Engine::Engine::Instance().TimeScale(), 0);
    EXPECT_FALSE(Shown(*ad, "_skipBtnGO"));
    EXPECT_FALSE(ad->PressButton(0)) << "no way out before the countdown ends";
    // It started at 30 and its first frame has already been counted.
    EXPECT_NEAR(ad->TimeLeft(), 30 - 1.0f / 60, 1e-4);
    // The time left is about 29.98 s, and the label drops the fraction.
    EXPECT_EQ(LabelText(*ad, "_timeTMP"), "29s");

    const double gameTime = Engine::Engine::Instance().GameTime();
    Frames(100, 0.1f);   // 10 real seconds
    // 29.98 s less the 10 s just passed leaves 19.98 s, which shows as 19.
    EXPECT_EQ(ad->LeftSeconds(), 19);
    EXPECT_EQ(LabelText(*ad, "_timeTMP"), "19s");
    EXPECT_DOUBLE_EQ(Engine::Engine::Instance().GameTime(), gameTime);

    // These frames add 20.5 s to a countdown with 19.98 s left, so it ends and the skip button
    // takes the place of the time.
    Frames(205, 0.1f);
    EXPECT_TRUE(Shown(*ad, "_skipBtnGO"));
    EXPECT_FALSE(Shown(*ad, "_timeTMP"));
    EXPECT_TRUE(ad->PressButton(0));
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::FakeVideoAdUI), nullptr);
    EXPECT_FLOAT_EQ(Engine::Engine::Instance().TimeScale(), 1);
}

TEST_F(FakeVideoAdUITest, ShowsOneOfTheAdvertTextsAndPictures) {
    FakeVideoAdUI* ad = OpenAd();
    const std::string text = LabelText(*ad, "_content");
    bool known = false;
    // Which text an advert shows is not fixed, so the test accepts the text of any of art/1 to
    // art/20.
    for (int n = 1; n <= 20; ++n)
        known = known || Engine::Resources::Load("art/" + std::to_string(n), Engine::ResourceKind::Text).data == text;
    EXPECT_TRUE(known) << text;
    const std::string sprite = ad->FindNodeComponent<Engine::Image>("_fakeAdImg")->sprite;
    EXPECT_TRUE(Engine::Resources::Load(sprite)) << sprite;
}

TEST_F(FakeVideoAdUITest, ASecondOpenWhileShownStillGivesBackTheOldSpeedOnClose) {
    Engine::Engine::Instance().SetTimeScale(0.5f);
    FakeVideoAdUI* ad = OpenAd();
    // The time scale is already 0 at this second opening. If the advert now noted 0 as the speed
    // to return to, the game would stay stopped after closing; the 0.5 from before the first
    // opening must come back.
    UIHelper::OpenFakeVideoAdUI(4);   // re-open of the shown screen, with the clock stopped
    EXPECT_EQ(ad->VideoType(), 4);
    ad->DestroySelf();
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Engine::Instance().TimeScale(), 0.5f);
}

// ---- home ------------------------------------------------------------------------------------

TEST_F(ScreensTest, TheHomeSettingsButtonOpensTheSettingsDialog) {
    SettingManager::Init();
    HomeUI* home = Open<HomeUI>(UINameCode::HomeUI);
    ASSERT_NE(home, nullptr) << log.Dump();
    EXPECT_TRUE(home->PressButton(1));
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::SettingUI));
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::HomeUI));
    Frames(1);
    // The press itself plays the click; opening the settings dialog must not add a second one.
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Click"), 1u);
}

// ---- the notice that progress is not saved -----------------------------------------------------

class SaveFailedNoticeTest : public SimpleTipsUITest {
protected:
    std::vector<std::string> TipTexts() {
        std::vector<std::string> texts;
        // The tips screen may not exist yet. That gives an empty list, the same as an open screen
        // without lines, so the list can be asked for before the first tip.
        if (auto* ui = dynamic_cast<SimpleTipsUI*>(UIHelper::GetUI(UINameCode::SimpleTipsUI)))
            for (SimpleTipsItem* item : Shown(*ui))
                if (item->Object().ActiveSelf()) texts.push_back(item->Text());
        return texts;
    }
};

TEST_F(SaveFailedNoticeTest, EveryCauseHasItsOwnShortText) {
    std::set<std::string> texts;
    for (SaveFailure failure : {SaveFailure::DiskFull, SaveFailure::ReadOnly, SaveFailure::NotAFolder, SaveFailure::NotKept,
                                SaveFailure::Other}) {
        const std::optional<std::string> text = SaveFailedNotice::Text(failure);
        ASSERT_TRUE(text) << SaveFailureName(failure);
        EXPECT_TRUE(text->starts_with("进度暂时无法保存：")) << *text;
        // The insert reports false for a text already in the set, so two causes that share a text
        // fail here.
        EXPECT_TRUE(texts.insert(*text).second) << *text;
    }
    EXPECT_EQ(SaveFailedNotice::Text(SaveFailure::DiskFull), "进度暂时无法保存：磁盘已满");
}

TEST_F(SaveFailedNoticeTest, AFailedSaveShowsItsTipOnTheNextFrameOncePerCause) {
    SaveFailedNotice::Install();
    RecordStore::Install(std::make_shared<StorageRecordStore>());
    // A plain file stands where the save folder should be, so nothing can be written below it,
    // whatever rights the user running the test has.
    const std::filesystem::path file = overlay.Path() / "not-a-folder";
    WriteFile(file, "x");
    Engine::Platform::SetPersistentDataPath(file);

    StorageHelper::SaveJson("Power", "{}");
    EXPECT_TRUE(TipTexts().empty());   // never inside the save
    // A second failure with the same cause before the next frame. It must not add a tip of its
    // own: the list at the end holds exactly one.
    StorageHelper::SaveJson("Power", "{\"Num\":1}");
    Frames(3);

    EXPECT_EQ(TipTexts(), (std::vector<std::string>{"进度暂时无法保存：存档夹有误"})) << log.Dump();
}

} // namespace
} // namespace Quillfen::Test
