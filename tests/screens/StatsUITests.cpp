// The statistics screen: every figure in its place with times in minutes and seconds, the chart's
// bars by level with the fastest marked, the empty notice before any timed win, and the back key.
#include "ScreensTestSupport.h"

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "screens/StatsUI.h"
#include "storage/StorageManager.h"
#include "ui/UIBackKey.h"

#include <string>

namespace Quillfen::Test {
namespace {

class StatsUITest : public ScreensTest {
protected:
    // Neither the node nor its label is checked for null, so the name must be one the template
    // has.
    static std::string Text(const UIBase& ui, std::string_view node) {
        return ui.FindNode(node)->GetComponent<Engine::Label>()->Text();
    }
};

TEST_F(StatsUITest, EveryFigureShowsInItsPlaceAndTheChartHasABarPerTimedWinTheFastestMarked) {
    // The saved files must be in place before the screen opens. CurrentLevel is the level being
    // played, so 13 shows as 12 levels won; the stars below add up as 3 + 2 = 5.
    StorageManager::SaveInLocalFile("user1", "Question", R"({"CurrentLevel":13})");
    StorageManager::SaveInLocalFile("user1", "LevelStars", R"({"StarsDict":{"10":3,"12":2}})");
    // The two maps share their keys: key 12 took 65 seconds on level 10, 13 took 9 on level 11,
    // and 14 took 130 on level 12. The bars are labelled by level, not by key.
    StorageManager::SaveInLocalFile("user1", "Stats", R"({"BoardsWon":14,"HintsUsed":6,"WrongPlacements":11,)"
                                                      R"("RecentSeconds":{"12":65,"13":9,"14":130},"RecentLevels":{"12":10,"13":11,"14":12}})");
    StatsUI* ui = Open<StatsUI>(UINameCode::StatsUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_EQ(Text(*ui, "_levelsTMP"), "12");
    EXPECT_EQ(Text(*ui, "_starsTMP"), "5");
    EXPECT_EQ(Text(*ui, "_dailyTMP"), "0");
    EXPECT_EQ(Text(*ui, "_hintsTMP"), "6");
    EXPECT_EQ(Text(*ui, "_wrongTMP"), "11");
    EXPECT_EQ(Text(*ui, "_averageTMP"), "1分08秒");   // (65 + 9 + 130) / 3 = 68
    EXPECT_EQ(Text(*ui, "_bestTimeTMP"), "9秒");
    EXPECT_FALSE(ui->FindNode("_emptyTMP")->ActiveSelf());
    ASSERT_NE(ui->Chart(), nullptr);
    const std::vector<BarChart::Bar>& bars = ui->Chart()->Bars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].label, "10");
    EXPECT_EQ(bars[2].label, "12");
    EXPECT_DOUBLE_EQ(bars[2].value, 130);
    // The axis goes in steps of 50 up to 150, the first step that covers the longest time of 130,
    // which makes Tick3 the top one.
    EXPECT_EQ(ui->Chart()->Axis(), (ChartAxis::Scale{50, 150}));
    Engine::SceneObject* plot = ui->Chart()->Object().Find("Plot");
    ASSERT_NE(plot, nullptr);
    // Bar1 is the win of 9 seconds, the shortest of the three.
    const Engine::Color fastest = plot->Find("Bar1")->GetComponent<Engine::Image>()->color;
    EXPECT_NE(fastest, plot->Find("Bar0")->GetComponent<Engine::Image>()->color) << "the fastest bar is marked";
    EXPECT_EQ(plot->Find("Bar0")->GetComponent<Engine::Image>()->color, plot->Find("Bar2")->GetComponent<Engine::Image>()->color);
    // A bar's height is its share of the axis top, not of the longest time, so even the tallest
    // bar stops short of the full plot.
    EXPECT_FLOAT_EQ(plot->Find("Bar2")->Rect().anchorMax.y, 130.0f / 150);
    EXPECT_EQ(plot->Find("TitleX")->GetComponent<Engine::Label>()->Text(), "关卡");
    EXPECT_EQ(plot->Find("TitleY")->GetComponent<Engine::Label>()->Text(), "秒");
    EXPECT_EQ(plot->Find("Tick3")->GetComponent<Engine::Label>()->Text(), "150");

    EXPECT_TRUE(UIBackKey::Press());
    Frames(2);
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::StatsUI));
}

TEST_F(StatsUITest, BeforeAnyTimedWinTheChartGivesWayToTheNotice) {
    StatsUI* ui = Open<StatsUI>(UINameCode::StatsUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    EXPECT_EQ(Text(*ui, "_levelsTMP"), "0");
    // With no times to average, a dash stands in place of a zero that would read as a real time.
    EXPECT_EQ(Text(*ui, "_averageTMP"), "—");
    EXPECT_TRUE(ui->FindNode("_emptyTMP")->ActiveSelf());
    EXPECT_FALSE(Text(*ui, "_emptyTMP").empty());
    // The chart object still exists here and is only switched off.
    EXPECT_FALSE(ui->Chart()->Object().ActiveSelf());
}

struct TimeCase {
    std::int32_t seconds;
    const char* text;
};

TEST_F(StatsUITest, TimesReadInSecondsUnderAMinuteAndInMinutesAndTwoDigitSecondsFromThen) {
    StatsUI* ui = Open<StatsUI>(UINameCode::StatsUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    // 60 is the first value with a minute part. 3725 is 62 * 60 + 5, so minutes run on past an
    // hour, and a negative time reads as zero.
    for (const TimeCase& c : {TimeCase{0, "0秒"}, TimeCase{59, "59秒"}, TimeCase{60, "1分00秒"}, TimeCase{65, "1分05秒"},
                              TimeCase{3725, "62分05秒"}, TimeCase{-4, "0秒"}})
        EXPECT_EQ(ui->TimeText(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace Quillfen::Test
