// The red packet of coins that arrived: its texts, its queue, and the coin bar held until the
// coins it sends there have landed.
#include "ScreensTestSupport.h"

#include "data/GlobalParamManager.h"
#include "engine/Engine.h"
#include "engine/Keyboard.h"
#include "engine/Label.h"
#include "foundation/EventManager.h"
#include "host/CoinsArrivedEvent.h"
#include "host/KoSdkMgr.h"
#include "host/RecordingHost.h"
#include "engine/BackKey.h"
#include "ui/UIBackKey.h"
#include "screens/HomeUI.h"
#include "screens/MoneyBar.h"
#include "screens/PowerGetUI.h"
#include "screens/RewardPacketUI.h"
#include "ui/UIKeyFocus.h"

namespace Quillfen::Test {
namespace {

using Engine::Label;

// The tests here publish the event and never open the packet screen themselves; the packet appears
// because the constructor has run RewardPacketUI::Install.
class RewardPacketTest : public ScreensTest {
protected:
    RewardPacketTest() {
        UsePowerRules(5);
        GlobalParamManager::Instance().SetPowerVideoNum(15);
        RewardPacketUI::Install();
        UIKeyFocus::Install();
        UIBackKey::Install();
    }
    // Publishing alone shows nothing yet, so the tests step three frames before they look for a
    // packet.
    static void Arrive(HostRequestType type, int coins, std::string reward = {}) {
        EventManager::Publish(CoinsArrivedEvent(type, std::move(reward), coins));
    }
    // Looked up afresh on each call, since a packet seen earlier may be gone. It is null when none
    // is open, so Text may be called only while a packet shows.
    static RewardPacketUI* Packet() { return dynamic_cast<RewardPacketUI*>(UIHelper::GetUI(UINameCode::RewardPacketUI)); }
    static std::string Text(const char* node) { return Packet()->FindNodeComponent<Label>(node)->Text(); }
    static std::string BarText() {
        return MoneyBar::Instance()->Object().Find("_numTMP")->GetComponent<Label>()->Text();
    }
};

TEST_F(RewardPacketTest, OpensWithTheRewardsTitleAndAmountAndAVideoForPowerTellsThePowerToo) {
    Arrive(HostRequestType::FloatBox, 50);
    Frames(3);
    ASSERT_NE(Packet(), nullptr) << log.Dump();
    EXPECT_EQ(Text("_titleTMP"), "天降红包");
    EXPECT_EQ(Text("_coinsTMP"), "+50");
    EXPECT_FALSE(Packet()->FindNode("_powerTMP")->ActiveSelf());
    ASSERT_TRUE(Packet()->PressButton(0));
    Frames(1);
    EXPECT_EQ(Packet(), nullptr);

    // This reward string is what brings up the power line, with the 15 set in the constructor; the
    // FloatBox packet above came without one and kept the line hidden.
    Arrive(HostRequestType::VideoAd, 100, std::string(PowerGetUI::VideoReward));
    Frames(3);
    EXPECT_EQ(Text("_titleTMP"), "看视频奖励");
    EXPECT_EQ(Text("_coinsTMP"), "+100");
    EXPECT_TRUE(Packet()->FindNode("_powerTMP")->ActiveSelf());
    EXPECT_EQ(Text("_powerTMP"), "<sprite=power> +15 体力");
    Arrive(HostRequestType::BubbleRp, 7);   // a title the template does not name
    Frames(3);
    EXPECT_EQ(Text("_titleTMP"), "看视频奖励") << "the second waits its turn";
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Digit3)) << "any key takes it";
    Frames(1);
    EXPECT_EQ(Text("_titleTMP"), "红包");
    EXPECT_EQ(Text("_coinsTMP"), "+7");
    // The packet before had the power line on, so it has to be switched off again for this one.
    EXPECT_FALSE(Packet()->FindNode("_powerTMP")->ActiveSelf());
}

TEST_F(RewardPacketTest, TheCoinBarKeepsItsNumberUntilTheCoinsItWasSentHaveLanded) {
    KoSdkMgr::Install();
    KoSdkMgr::AttachHost(std::make_shared<RecordingHost>());
    ASSERT_NE(Open<HomeUI>(UINameCode::HomeUI), nullptr) << log.Dump();
    ASSERT_NE(MoneyBar::Instance(), nullptr);
    EXPECT_EQ(BarText(), "0");
    Arrive(HostRequestType::MissionRp, 50);
    Arrive(HostRequestType::LevelupRp, 30);
    Frames(3);
    ASSERT_NE(Packet(), nullptr);
    // Waiting counts the packet on show as well as the one behind it: two arrivals give 2, and
    // taking one leaves 1.
    EXPECT_EQ(Packet()->Waiting(), 2u);
    // The balance the host reports meanwhile waits for the landing.
    KoSdkMgr::RequestUserInfo();
    // The reported 80 is the sum of both packets, 50 + 30. RpNum follows it at once while the
    // bar's text stays behind.
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnRequestUserInfo", R"({"type":20002,"msg":{"coin":80,"user_id":"user1"}})");
    Frames(1);
    EXPECT_EQ(KoSdkMgr::RpNum(), 80);
    EXPECT_EQ(BarText(), "0");
    Engine::BackKey::Press();   // the back key takes a packet as a tap does
    Frames(1);
    EXPECT_EQ(Packet()->Waiting(), 1u);
    EXPECT_EQ(BarText(), "0") << "the first packet's coins are in the air, the second's not sent";
    AdvanceSeconds(1.6);
    // The first packet's hold has ended by now. The one left belongs to the second, and a single
    // hold is enough to keep the bar at 0.
    EXPECT_EQ(MoneyBar::Holds(), 1);
    EXPECT_EQ(BarText(), "0");
    // A packet never taken (the screen goes another way) leaves the bar free.
    Packet()->DestroySelf();
    Frames(1);
    // Destroying the packet screen gives back the hold of the packet nobody took, and the bar then
    // catches up with the host's balance.
    EXPECT_EQ(MoneyBar::Holds(), 0);
    EXPECT_EQ(BarText(), "80");
}

} // namespace
} // namespace Quillfen::Test
