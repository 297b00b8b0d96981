/*
 * Exercises the progress page and the loading mask by themselves: the application is wired and its
 * UI configurations are registered, but it is never started. Opening a screen takes frames, so the
 * helpers ask UIHelper for it, step until it is reported open and hand back its instance. The
 * tests then drive the static Show, Hide and FakeLoading calls and read the result from the
 * widgets. Time moves only when a test steps it, so an animation can be looked at halfway or just
 * past its end.
 */
#include "app/GameApp.h"
#include "app/LoadingMaskUI.h"
#include "app/LoadingPageUI.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "support/QuillfenTest.h"
#include "ui/UIExtraParam.h"
#include "ui/UIHelper.h"

#include <cmath>

using namespace Quillfen;

namespace {

class LoadingScreens : public Test::QuillfenTest {
protected:
    LoadingScreens() {
        GameAppSettings settings;
        settings.dataDir = Engine::Platform::PersistentDataPath().string();
        GameApp::Wire(settings);
        // The screens are opened by their codes without a start of the application, so the
        // configurations are registered here, before the first OpenUI.
        UIHelper::InitUIConfigs();
    }

    LoadingPageUI* OpenPage(UIExtraParam* bag = nullptr) {
        UIHelper::OpenUI(UINameCode::LoadingPageUI, bag);
        // The condition is tested before a frame is stepped, so a page that is already open costs
        // none. After 60 frames the wait gives up and the instance may be null, which is why
        // callers check the result.
        for (int i = 0; i < 60 && !UIHelper::IsUIOpen(UINameCode::LoadingPageUI); ++i) Frames(1);
        return LoadingPageUI::Instance();
    }

    LoadingMaskUI* OpenMask() {
        UIHelper::ShowLoadingMask();
        // The same bounded wait as for the page, with the mask opened through its own UIHelper
        // call.
        for (int i = 0; i < 60 && !UIHelper::IsUIOpen(UINameCode::LoadingMaskUI); ++i) Frames(1);
        return LoadingMaskUI::Instance();
    }
};

// One input and what the page must make of it: "shown" is the clamped fraction and "percent" the
// text beside the bar. The name becomes the suffix of the test's name, so it may hold only
// letters, digits and underscores and must be unique.
struct ProgressCase {
    std::string name;
    float value;
    float shown;
    std::string percent;
};
// GoogleTest finds this through the namespace of ProgressCase and prints the value in failure
// messages in place of raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.value; }
class Progress : public LoadingScreens, public ::testing::WithParamInterface<ProgressCase> {};

} // namespace

TEST_P(Progress, IsClampedAndShownAsAWholePercentage) {
    LoadingPageUI* page = OpenPage();
    ASSERT_NE(page, nullptr) << log.Dump();
    page->SetProgress(GetParam().value);
    // The stored value, the fill of the bar and the text are checked separately, as each could go
    // wrong while the others are right.
    EXPECT_FLOAT_EQ(page->Progress(), GetParam().shown);
    ASSERT_NE(page->ProgressSlider(), nullptr);
    EXPECT_FLOAT_EQ(page->ProgressSlider()->fillAmount, GetParam().shown);
    ASSERT_NE(page->ProgressText(), nullptr);
    EXPECT_EQ(page->ProgressText()->Text(), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Cases, Progress,
                         ::testing::Values(ProgressCase{"Above", 1.7f, 1.0f, "100%"}, ProgressCase{"Below", -0.2f, 0.0f, "0%"},
                                           ProgressCase{"RoundsUp", 0.456f, 0.456f, "46%"},
                                           ProgressCase{"HalfAwayFromZero", 0.125f, 0.125f, "13%"},
                                           ProgressCase{"NotANumber", std::nanf(""), 0.0f, "0%"}),
                         [](const auto& test) { return test.param.name; });

TEST_F(LoadingScreens, TheOpenReadsProgressAndTipFromTheBag) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra<float>("progress", 0.3f);
    bag->PutExtra<std::string>("tipText", "小提示");
    LoadingPageUI* page = OpenPage(bag);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ProgressText()->Text(), "30%");
    EXPECT_EQ(page->TipText()->Text(), "小提示");

    UIHelper::OpenUI(UINameCode::LoadingPageUI);   // a re-open without a bag clears both
    Frames(1);
    EXPECT_EQ(page->ProgressText()->Text(), "0%");
    EXPECT_EQ(page->TipText()->Text(), "");
}

TEST_F(LoadingScreens, ShowBeforeThePageExistsLogsAndOpensItWithoutTheProgress) {
    // The value is lost because there is no page to take it yet. The call still opens the page,
    // which then starts from 0 and not from 0.8.
    LoadingPageUI::Show(0.8f);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error,
                             "[ZZ]ZZ[LoadingPageUI]: Show; s_instance==null; 这是不可能的,除非把ui销毁了"))
        << log.Dump();
    Frames(30);
    ASSERT_NE(LoadingPageUI::Instance(), nullptr);
    EXPECT_FLOAT_EQ(LoadingPageUI::Instance()->Progress(), 0);
}

TEST_F(LoadingScreens, FakeLoadingRunsTheBarThenHidesAndResetsThePage) {
    LoadingPageUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    LoadingPageUI::FakeLoading(0.2f, 1.0f, 3.0f, true);
    // No frame has been stepped since the call, so the start value must be set by FakeLoading
    // itself.
    EXPECT_FLOAT_EQ(page->Progress(), 0.2f);
    AdvanceSeconds(1.5);
    EXPECT_GT(page->Progress(), 0.2f);
    EXPECT_LT(page->Progress(), 1.0f);
    EXPECT_TRUE(page->Object().ActiveSelf());
    // 1.5 s and 1.6 s make 3.1 s, just past the 3 s run, so the completion has hidden the page and
    // set the bar back.
    AdvanceSeconds(1.6);
    EXPECT_FALSE(page->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(page->Progress(), 0);
}

TEST_F(LoadingScreens, FakeLoadingWithoutHidingLeavesTheBarFull) {
    LoadingPageUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    LoadingPageUI::FakeLoading(0.2f, 1.0f, 3.0f, false);
    // Just past the 3 s run. With the last argument false the page stays active and the bar keeps
    // its end value.
    AdvanceSeconds(3.1);
    EXPECT_TRUE(page->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(page->Progress(), 1.0f);
    EXPECT_EQ(page->ProgressText()->Text(), "100%");
    EXPECT_FALSE(LoadingPageUI::IsFakeLoading());
}

TEST_F(LoadingScreens, FakeLoadingBeforeThePageWasOpenedOpensItFirst) {
    LoadingPageUI::FakeLoading(0.0f, 1.0f, 1.0f, false);
    EXPECT_EQ(LoadingPageUI::Instance(), nullptr);
    // The page needs some frames to open before the bar can run, so 2 s are allowed for a run of 1
    // s.
    AdvanceSeconds(2.0);
    ASSERT_NE(LoadingPageUI::Instance(), nullptr) << log.Dump();
    EXPECT_FLOAT_EQ(LoadingPageUI::Instance()->Progress(), 1.0f);
}

TEST_F(LoadingScreens, HideStopsARunningFakeLoadingWithoutItsCompletion) {
    LoadingPageUI* page = OpenPage();
    ASSERT_NE(page, nullptr);
    LoadingPageUI::FakeLoading(0.0f, 1.0f, 2.0f, true);
    AdvanceSeconds(0.5);
    LoadingPageUI::Hide();
    EXPECT_FALSE(LoadingPageUI::IsFakeLoading());
    // The page is shown again at 0.5, so a leftover animation would give itself away by moving the
    // bar or by hiding the page.
    LoadingPageUI::Show(0.5f);
    // Longer than the 1.5 s that were left of the stopped run, so its end would fall inside this
    // wait.
    AdvanceSeconds(3.0);
    EXPECT_TRUE(page->Object().ActiveSelf()) << "the stopped animation's hide must not run";
    EXPECT_FLOAT_EQ(page->Progress(), 0.5f);
}

TEST_F(LoadingScreens, TheMaskIconTurnsOnceEveryTwoGameSecondsAndStopsWithGameTime) {
    LoadingMaskUI* mask = OpenMask();
    ASSERT_NE(mask, nullptr) << log.Dump();
    ASSERT_NE(mask->Icon(), nullptr);
    // Reads the rotation afresh at each call, so "start" and "frozen" stay as snapshots to compare
    // with.
    const auto angle = [&] { return mask->Icon()->Rect().rotation; };
    Frames(1, 0.5f);
    const float start = angle();
    Frames(1, 0.5f);
    // Half a second of a two-second turn is 90 degrees. Adding 360 before the remainder keeps the
    // difference positive when the angle has wrapped: from 270 to 0 gives -270 + 360 = 90.
    EXPECT_NEAR(std::fmod(angle() - start + 360.0f, 360.0f), 90.0f, 0.01f);
    Frames(3, 0.5f);   // a whole turn after start
    EXPECT_NEAR(std::fmod(angle() - start + 360.0f, 360.0f), 0.0f, 0.01f);

    // Frames go on being stepped, but with a scale of 0 no game time passes, so an icon driven by
    // real time would still turn here.
    Engine::Engine::Instance().SetTimeScale(0);
    const float frozen = angle();
    Frames(10, 0.5f);
    EXPECT_FLOAT_EQ(angle(), frozen);
}

TEST_F(LoadingScreens, TheMaskIsShownAndHiddenOnlyOnceItExists) {
    LoadingMaskUI::Show();   // nothing yet: does nothing
    LoadingMaskUI::Hide();
    LoadingMaskUI* mask = OpenMask();
    ASSERT_NE(mask, nullptr);
    LoadingMaskUI::Hide();
    // Hiding makes the object inactive and does not destroy it; the same pointer is used again
    // below after Show.
    EXPECT_FALSE(mask->Object().ActiveSelf());
    LoadingMaskUI::Show();
    EXPECT_TRUE(mask->Object().ActiveSelf());
}
