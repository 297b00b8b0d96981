// The home screen shows the reward buttons of the pages its host serves: a host that names some
// shows only those, the columns close up over the hidden ones, and the withdrawal's texts and help
// pages appear only where withdrawal is served.
#include "ScreensTestSupport.h"

#include "engine/Engine.h"
#include "host/KoSdkMgr.h"
#include "host/RecordingHost.h"
#include "screens/HomeUI.h"
#include "screens/SimpleHelpUI.h"

namespace Quillfen::Test {
namespace {

class ServedPagesTest : public ScreensTest {
protected:
    ServedPagesTest() {
        UsePowerRules(5);
        KoSdkMgr::Install();
        KoSdkMgr::AttachHost(std::make_shared<RecordingHost>());
    }
    void TellPages(const std::string& pages) {
        KoSdkMgr::RequestUserInfo();
        Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnRequestUserInfo",
                                               R"({"type":20002,"msg":{"coin":0,"user_id":"user1","pages":)" + pages + "}}");
        Frames(2);
    }
    Engine::SceneObject* Node(HomeUI* home, const char* path) { return home->Object().Find(path); }
};

TEST_F(ServedPagesTest, AHostThatNamesItsPagesShowsOnlyTheirButtonsAndTheColumnClosesUp) {
    HomeUI* home = Open<HomeUI>(UINameCode::HomeUI);
    ASSERT_NE(home, nullptr) << log.Dump();
    // Nothing said yet: every button as it always was.
    EXPECT_TRUE(Node(home, "LeftRewards/RedSignButton")->ActiveSelf());
    EXPECT_TRUE(Node(home, "LeftRewards/RedLuckyWheelButton")->ActiveSelf());
    EXPECT_FLOAT_EQ(Node(home, "LeftRewards/RedLuckyWheelButton")->Rect().anchoredPosition.y, -358);
    EXPECT_FLOAT_EQ(Node(home, "LeftRewards/DailyButton")->Rect().anchoredPosition.y, -52) << "the game's own, on top";

    TellPages("[10008,10004,10011,10013]");   // the wheel and the red packets
    Frames(1);
    EXPECT_FALSE(Node(home, "LeftRewards/RedSignButton")->ActiveSelf());
    EXPECT_FALSE(Node(home, "LeftRewards/RedGameTaskButton")->ActiveSelf());
    EXPECT_TRUE(Node(home, "LeftRewards/RedLuckyWheelButton")->ActiveSelf());
    EXPECT_FLOAT_EQ(Node(home, "LeftRewards/RedLuckyWheelButton")->Rect().anchoredPosition.y, -154)
        << "no gap between it and the daily button";
    EXPECT_TRUE(Node(home, "LeftRewards/DailyButton")->ActiveSelf()) << "the game's own, whatever the host serves";
    EXPECT_FALSE(Node(home, "RightRewards/RedCashTaskButton")->ActiveSelf());
    // The game's own buttons stay at the top of their column whatever the host serves.
    EXPECT_TRUE(Node(home, "RightRewards/StatsButton")->ActiveSelf());
    EXPECT_FLOAT_EQ(Node(home, "RightRewards/StatsButton")->Rect().anchoredPosition.y, -52);
    EXPECT_TRUE(Node(home, "RightRewards/CollectionButton")->ActiveSelf());
    EXPECT_FLOAT_EQ(Node(home, "RightRewards/CollectionButton")->Rect().anchoredPosition.y, -154) << "right below it";
    EXPECT_FALSE(Node(home, "MoneyBar/WithdrawButton")->ActiveSelf()) << "提现 only where withdrawal is served";
    EXPECT_TRUE(Node(home, "RedMissionRPButton")->ActiveSelf());
    EXPECT_TRUE(Node(home, "RedReceiveRPButton")->ActiveSelf());

    TellPages("\"all of them\"");   // no list: taken as saying nothing
    Frames(1);
    EXPECT_TRUE(Node(home, "LeftRewards/RedSignButton")->ActiveSelf());
    EXPECT_TRUE(Node(home, "MoneyBar/WithdrawButton")->ActiveSelf());
    EXPECT_FLOAT_EQ(Node(home, "LeftRewards/RedLuckyWheelButton")->Rect().anchoredPosition.y, -358);
    EXPECT_FLOAT_EQ(Node(home, "RightRewards/RedCashTaskButton")->Rect().anchoredPosition.y, -256)
        << "right below the statistics and the collection";
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "\"pages\" is no list of request codes")) << log.Dump();
}

TEST_F(ServedPagesTest, TheWithdrawalHelpPagesOpenOnlyWhereWithdrawalIsServed) {
    TellPages("[10004]");
    SimpleHelpUI::OpenHelpPanel(SimpleHelpUI::HelpIdEnum::WithdrawLevel);
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::SimpleHelpUI), nullptr);
    SimpleHelpUI::OpenHelpPanel(SimpleHelpUI::HelpIdEnum::PowerGet);
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::SimpleHelpUI)) << "the other help pages open as ever";
    UIHelper::GetUI(UINameCode::SimpleHelpUI)->DestroySelf();
    Frames(1);
    TellPages("[10003]");
    SimpleHelpUI::OpenHelpPanel(SimpleHelpUI::HelpIdEnum::WithdrawSpeical);
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::SimpleHelpUI));
}

} // namespace
} // namespace Quillfen::Test
