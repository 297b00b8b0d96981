/*
 * Drives the home screen's power bar, the dialog that offers power for a video and the power tip,
 * pressing buttons and moving a test clock. Tests that need a certain count store a power record
 * before opening the screens. A watched video raises the count at once when no bar is showing or
 * the dialog lacks the icons' starting place, and otherwise when the icon rain lands. With a host
 * attached, nothing is granted before its success reply.
 */
#include "ScreensTestSupport.h"

#include "data/GlobalParamManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "game/PowerManager.h"
#include "host/KoSdkMgr.h"
#include "host/RecordingHost.h"
#include "screens/BezierRainUI.h"
#include "screens/HomeUI.h"
#include "screens/PowerBar.h"
#include "screens/PowerGetUI.h"
#include "screens/PowerTipUI.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"

#include <string>

namespace Quillfen::Test {
namespace {

using Engine::Label;
using Engine::SceneObject;

// Power 30 at most by recovery, 3 a level, 5 back every 3 minutes, 15 for a video.
class PowerScreensTest : public ScreensTest {
protected:
    PowerScreensTest() {
        UsePowerRules(5);
        GlobalParamManager::Instance().SetPowerVideoNum(15);
    }

    // A stored count, its recovery period starting now.
    void Power(int num) const {
        // The ticks come from the test clock, so a count below 30 opens with the full 03:00 ahead
        // of it.
        StorageManager::SaveInLocalFile("user1", "Power", "{\"Num\":" + std::to_string(num) +
                                                              ",\"LastRecoveryTicks\":" + std::to_string(clock->NowTicks()) + "}");
    }
    static int Num() { return PowerManager::Instance().Data().Num; }

    // Null when no bar lives, or when it lacks the node or its label. CountdownShown dereferences
    // the result unchecked, so it needs a living bar.
    static Label* BarLabel(std::string_view name) {
        SceneObject* node = PowerBar::Instance() ? PowerBar::Instance()->Object().Find(name) : nullptr;
        return node ? node->GetComponent<Label>() : nullptr;
    }
    static bool CountdownShown() { return BarLabel("_cooldownTMP")->Object().ActiveSelf(); }

    PowerGetUI* OpenPowerGet() { return Open<PowerGetUI>(UINameCode::PowerGetUI); }
};

TEST_F(PowerScreensTest, TheHomeBarShowsTheCountAndNoCountdownAtTheLimit) {
    // No record is stored here, and the count starts at its limit of 30.
    ASSERT_NE(Open<HomeUI>(UINameCode::HomeUI), nullptr) << log.Dump();
    ASSERT_NE(PowerBar::Instance(), nullptr);
    EXPECT_EQ(BarLabel("_numTMP")->Text(), "30");
    EXPECT_FALSE(CountdownShown());
}

TEST_F(PowerScreensTest, TheCountdownTicksOnceASecondAndHidesWhenRecoveryStops) {
    Power(12);
    Open<HomeUI>(UINameCode::HomeUI);
    ASSERT_TRUE(CountdownShown());
    EXPECT_EQ(BarLabel("_numTMP")->Text(), "12");
    const std::string first = BarLabel("_cooldownTMP")->Text();
    // The first five characters are the minutes and seconds; colour markup and the amount follow
    // them.
    EXPECT_EQ(first.substr(0, 5), "03:00");
    EXPECT_NE(first.find("后<#c0401A>+5</color>"), std::string::npos) << first;   // what a period gives
    AdvanceSeconds(2.1);
    EXPECT_EQ(BarLabel("_cooldownTMP")->Text().substr(0, 5), "02:58") << "refreshed within a second";

    // A change of the count shows at once, not at the next second.
    PowerManager::Instance().IncreaseNum(18);
    // 12 + 18 = 30 reaches the limit while a period is running. That period is not cut short: when
    // it ends it still gives its 5, which makes the 35 below.
    EXPECT_EQ(BarLabel("_numTMP")->Text(), "30");
    EXPECT_TRUE(CountdownShown()) << "the running countdown goes on";

    // The countdown expires at the limit: recovery stops and the label goes with it.
    clock->AdvanceSeconds(180);
    Frames(2);
    EXPECT_EQ(Num(), 35);
    // The label is refreshed once a second, so it can outlast the countdown by up to that long.
    AdvanceSeconds(1.1);
    EXPECT_FALSE(CountdownShown());
}

TEST_F(PowerScreensTest, TheBarIsInstanceWhileItLivesAndItsButtonOpensThePowerHelp) {
    HomeUI* home = Open<HomeUI>(UINameCode::HomeUI);
    PowerBar* bar = PowerBar::Instance();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->Object().GetComponent<Engine::Button>()->Press());
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::SimpleHelpUI));
    // The bar is part of the home screen and goes with it, which must also clear Instance.
    home->DestroySelf();
    Frames(1);
    EXPECT_EQ(PowerBar::Instance(), nullptr);
    PowerManager::Instance().DecreaseNum(1);   // a bar gone hears nothing more
}

TEST_F(PowerScreensTest, TheDialogOffersTheVideoAmountAndItsOtherButtonsClose) {
    // 0 closes the dialog, 2 is the give-up button. Neither grants anything, so the count is still
    // 30 after both.
    for (int arg : {0, 2}) {
        PowerGetUI* ui = OpenPowerGet();
        ASSERT_NE(ui, nullptr) << log.Dump();
        EXPECT_EQ(ui->FindNodeComponent<Label>("_numTMP")->Text(), "15");
        if (arg == 2) AdvanceSeconds(2.1);   // the give-up button shows after a moment
        ASSERT_TRUE(ui->PressButton(arg)) << arg;
        Frames(1);
        EXPECT_EQ(UIHelper::GetUI(UINameCode::PowerGetUI), nullptr) << arg;
    }
    EXPECT_EQ(Num(), 30);
}

TEST_F(PowerScreensTest, TheDialogShowsThePowerNowAndWhileItRecoversTheTimeToTheNextPoint) {
    Power(2);
    PowerGetUI* ui = OpenPowerGet();
    ASSERT_NE(ui, nullptr) << log.Dump();
    Label* now = ui->FindNodeComponent<Label>("_powerNowTMP");
    EXPECT_EQ(now->Text(), "当前体力 2，03:00后<#c0401A>+5</color>");
    AdvanceSeconds(1.1);
    EXPECT_EQ(now->Text(), "当前体力 2，02:59后<#c0401A>+5</color>") << "it follows the countdown";
    PowerManager::Instance().IncreaseNum(40);
    clock->AdvanceSeconds(180);   // the countdown ends above the limit: it adds nothing and stops
    Frames(2);
    // With recovery stopped the countdown part drops out. 2 + 40 = 42, unchanged by the period
    // that ended above the limit.
    EXPECT_EQ(now->Text(), "当前体力 42");
}

TEST_F(PowerScreensTest, WithoutABarAWatchedVideoAddsThePowerAtOnceWithoutRain) {
    Power(1);
    PowerGetUI* ui = OpenPowerGet();
    ASSERT_TRUE(ui->PressButton(1));
    // 1 + 15 = 16, checked before a frame has run: the grant happens within the press.
    EXPECT_EQ(Num(), 16);
    Frames(3);
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::BezierRainUI));
    EXPECT_EQ(UIHelper::GetUI(UINameCode::PowerGetUI), nullptr);
}

TEST_F(PowerScreensTest, WithABarTheCountRisesOnlyWhenTheRainLands) {
    Power(1);
    Open<HomeUI>(UINameCode::HomeUI);
    PowerGetUI* ui = OpenPowerGet();
    ASSERT_TRUE(ui->PressButton(1));
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::PowerGetUI), nullptr) << "the dialog closes, the rain goes on";
    auto* rain = dynamic_cast<BezierRainUI*>(UIHelper::GetUI(UINameCode::BezierRainUI));
    ASSERT_NE(rain, nullptr) << log.Dump();
    EXPECT_EQ(rain->CoinPool()->Pool().CountActive(), PowerGetUI::RainCoinNum);
    EXPECT_EQ(Num(), 1);
    EXPECT_EQ(BarLabel("_numTMP")->Text(), "1");
    // The checks bracket the landing: still 1 after 1.3 seconds, 16 after 1.6, and no icon left
    // active after 2.2.
    AdvanceSeconds(1.3);
    EXPECT_EQ(Num(), 1);
    AdvanceSeconds(0.3);
    EXPECT_EQ(Num(), 16);
    EXPECT_EQ(BarLabel("_numTMP")->Text(), "16");
    AdvanceSeconds(0.6);
    EXPECT_EQ(rain->CoinPool()->Pool().CountActive(), 0) << "every icon is back by 2 seconds";
}

TEST_F(PowerScreensTest, WithAHostTheVideoGrantsOnItsSuccessReplyOnceEvenAfterTheDialogWent) {
    auto host = std::make_shared<RecordingHost>();
    KoSdkMgr::Install();
    KoSdkMgr::AttachHost(host);
    Power(1);
    PowerGetUI* ui = OpenPowerGet();
    ASSERT_TRUE(ui->PressButton(1));
    Frames(1);
    ASSERT_FALSE(host->sent.empty());
    // The replies sent below carry this same type number, with msg 1 for a watched video; the
    // failing test sends -1.
    EXPECT_EQ(host->sent.back().type, 20001);
    EXPECT_EQ(Num(), 1) << "nothing before the host says the video was watched";

    ui->PressButton(0);   // gone before the reply comes
    Frames(1);
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenVideoAd", R"({"msg":1,"type":20001})");
    Frames(2);
    EXPECT_EQ(Num(), 16);
    // A repeated reply finds no reward waiting; a second grant would make 31.
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenVideoAd", R"({"msg":1,"type":20001})");
    Frames(2);
    EXPECT_EQ(Num(), 16) << "one video, one reward";
}

TEST_F(PowerScreensTest, AFailedVideoGrantsNothingAndLeavesTheDialogOpen) {
    KoSdkMgr::Install();
    KoSdkMgr::AttachHost(std::make_shared<RecordingHost>());
    Power(1);
    PowerGetUI* ui = OpenPowerGet();
    ui->PressButton(1);
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenVideoAd", R"({"msg":-1,"type":20001})");
    Frames(3);
    EXPECT_EQ(Num(), 1);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::PowerGetUI));
}

TEST_F(PowerScreensTest, ADialogTemplateWithoutItsReceiveButtonsPlaceGrantsAtOnce) {
    // Written before the dialog opens, this template has the video button but no _buttonReceiveRT.
    // The home screen is open as well, so the bar is there and the missing node alone rules out
    // the rain.
    WriteFile(overlay.Path() / "resources" / "UIs" / "Power" / "PowerGetUI.json",
              R"({"name": "PowerGetUI", "components": [{"type": "PowerGetUI"}],
                  "children": [{"name": "Watch", "components": [{"type": "Button", "arg": 1}]}]})");
    Power(1);
    Open<HomeUI>(UINameCode::HomeUI);
    PowerGetUI* ui = OpenPowerGet();
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "lacks _buttonReceiveRT")) << log.Dump();
    ASSERT_TRUE(ui->PressButton(1));
    EXPECT_EQ(Num(), 16) << "no start for the icons: the power comes without them";
    Frames(3);   // the tip of the grant opens
}

TEST_F(PowerScreensTest, ThePowerTipClosesByItsButtonAndByTheBackKey) {
    PowerTipUI* tip = Open<PowerTipUI>(UINameCode::PowerTipUI);
    ASSERT_NE(tip, nullptr) << log.Dump();
    ASSERT_TRUE(tip->PressButton(0));
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::PowerTipUI), nullptr);
    tip = Open<PowerTipUI>(UINameCode::PowerTipUI);
    // The handler returns true to say it took the key, and the close has completed a frame later.
    EXPECT_TRUE(tip->OnBackKey());
    Frames(1);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::PowerTipUI), nullptr);
}

} // namespace
} // namespace Quillfen::Test
