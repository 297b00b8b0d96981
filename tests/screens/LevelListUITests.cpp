// The level list and the stars on the home screen: every passed level with its best stars, the
// total at home following a change, and a replay started from a level's cell as a level is.
#include "ScreensTestSupport.h"

#include "data/BeautyTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableManager.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "screens/GameUI.h"
#include "screens/HomeUI.h"
#include "screens/LevelListCell.h"
#include "screens/LevelListUI.h"
#include "storage/StorageManager.h"

#include <limits>
#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

class LevelListUITest : public ScreensTest {
protected:
    LevelListUITest() {
        UsePowerRules(3);
        TableManager::CacheTable<UpgradeTableDataItem>({UpgradeRow(1, 1, 0, 0, "rank_00"), UpgradeRow(11, 2, 0, 0, "house_00"),
                                                        UpgradeRow(21, 3, 0, 0, "step_00")});
        TableManager::CacheTable<BeautyTableDataItem>({});
        QuestionMainTableDataItem question;
        question.Id = 1;
        TableManager::CacheTable<QuestionMainTableDataItem>({question});
        // The screens a replay leads to are stood in for: only the list's part is under test.
        UIBase::Register<UIBase>("StandInUI");
        for (const char* path : {"Game/GameUI", "Power/PowerGetUI"})
            WriteFile(overlay.Path() / "resources" / "UIs" / (std::string(path) + ".json"),
                      R"({"name":"StandIn","components":[{"type":"StandInUI"}]})");
    }
    void Store(int level, const std::string& stars, int power = 30) const {
        StorageManager::SaveInLocalFile("user1", "Question", "{\"CurrentLevel\":" + std::to_string(level) + "}");
        StorageManager::SaveInLocalFile("user1", "LevelStars", "{\"StarsDict\":" + stars + "}");
        StorageManager::SaveInLocalFile("user1", "Power", "{\"Num\":" + std::to_string(power) +
                                                              ",\"LastRecoveryTicks\":" + std::to_string(clock->NowTicks()) + "}");
    }
    static std::string Text(const UIBase& ui, std::string_view node) {
        return ui.FindNode(node)->GetComponent<Engine::Label>()->Text();
    }
    // The cells shown now: level and stars, in grid order.
    static std::vector<std::pair<int, int>> Shown(const LevelListUI& list) {
        std::vector<LevelListCell*> cells;
        list.Object().GetComponentsInChildren(cells);
        std::vector<std::pair<int, int>> shown;
        for (const LevelListCell* cell : cells)
            if (cell->Object().ActiveInHierarchy() && cell->Level()) shown.emplace_back(*cell->Level(), cell->Stars());
        std::sort(shown.begin(), shown.end());
        return shown;
    }
};

} // namespace

TEST_F(LevelListUITest, HomeShowsTheStarsOfThePassedLevelsAndFollowsAWin) {
    Store(6, R"({"1":3,"2":1,"4":2,"9":3})");
    HomeUI* home = Open<HomeUI>(UINameCode::HomeUI);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Text(*home, "_starTotalTMP"), "6") << "level 9 is not passed: its stars count for nothing";
    LevelStarsManager::Instance().Keep(2, 3);
    EXPECT_EQ(Text(*home, "_starTotalTMP"), "8");
    home->OnButtonClickEvent(104);
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::LevelListUI));
}

TEST_F(LevelListUITest, ListsEveryPassedLevelWithItsBestStarsNoneForOnePassedBeforeStarsWereCounted) {
    Store(6, R"({"1":3,"2":1,"4":2,"9":3})");
    auto* list = Open<LevelListUI>(UINameCode::LevelListUI);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PassedCount(), 5);
    EXPECT_EQ(Shown(*list), (std::vector<std::pair<int, int>>{{1, 3}, {2, 1}, {3, 0}, {4, 2}, {5, 0}}));
    EXPECT_EQ(Text(*list, "_summaryTMP"), "已过5关，共得6颗星");
    // A cell's button carries its level; the empty places of the last row take no press.
    std::vector<LevelListCell*> cells;
    list->Object().GetComponentsInChildren(cells);
    for (LevelListCell* cell : cells) {
        const Engine::Button* button = cell->Object().GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->arg, cell->Level());
        EXPECT_EQ(button->interactable, cell->Level().has_value());
    }
    ASSERT_TRUE(list->PressButton(0));
    Frames(2);
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::LevelListUI));
}

TEST_F(LevelListUITest, BeforeAnyLevelIsPassedTheListSaysSoAndShowsNoCell) {
    Store(1, "{}");
    auto* list = Open<LevelListUI>(UINameCode::LevelListUI);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Shown(*list).empty());
    EXPECT_EQ(Text(*list, "_summaryTMP"), "还没有过关的关卡，先去闯第一关吧");
}

// The cells are made for the rows in view only, whatever the level a record holds; the last one
// passed is in view.
TEST_F(LevelListUITest, AnyNumberOfPassedLevelsCostsOnlyTheCellsOnScreenAndTheLastPassedIsInView) {
    Store(5001, R"({"5000":2,"1":3})");
    auto* list = Open<LevelListUI>(UINameCode::LevelListUI);
    ASSERT_NE(list, nullptr);
    EXPECT_LT(list->Grid()->CellCount(), 60);
    const auto shown = Shown(*list);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (std::pair<int, int>{5000, 2}));
    UIHelper::DestroyUI(UINameCode::LevelListUI);
    Frames(1);
    // An edited record at the last level there is: the list still opens on a handful of cells.
    Store(std::numeric_limits<std::int32_t>::max(), "{}");
    MissionManager::ResetForTest();
    auto* huge = Open<LevelListUI>(UINameCode::LevelListUI);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->PassedCount(), std::numeric_limits<std::int32_t>::max() - 1);
    EXPECT_LT(huge->Grid()->CellCount(), 60);
}

TEST_F(LevelListUITest, ALevelsCellStartsItsReplayClosingTheListAndHomeOrOpensThePowerScreenWhenShort) {
    Store(6, R"({"1":3})");
    Open<HomeUI>(UINameCode::HomeUI);
    auto* list = Open<LevelListUI>(UINameCode::LevelListUI);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->PressButton(3));
    Frames(3);
    UIBase* board = UIHelper::GetUI(UINameCode::GameUI);
    ASSERT_NE(board, nullptr) << log.Dump();
    ASSERT_NE(board->ExtraParam(), nullptr);
    EXPECT_EQ(board->ExtraParam()->GetExtra<int>(std::string(GameUI::ReplayLevelKey)), 3);
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::LevelListUI));
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::HomeUI));
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 6);

    UIHelper::DestroyUI(UINameCode::GameUI);
    Store(6, R"({"1":3})", 2);
    PowerManager::ResetForTest();
    auto* again = Open<LevelListUI>(UINameCode::LevelListUI);
    ASSERT_NE(again, nullptr);
    again->Replay(2);
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::PowerGetUI));
    EXPECT_EQ(UIHelper::GetUI(UINameCode::GameUI), nullptr);
    // A level not passed opens nothing.
    UIHelper::DestroyUI(UINameCode::PowerGetUI);
    again->Replay(6);
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::GameUI), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "level 6 is not among the 5 passed")) << log.Dump();
}

} // namespace Quillfen::Test
