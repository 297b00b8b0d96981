// The home screen's tracks: the current house, rank and beauty, the distance to the next upgrade,
// the badge of the waiting track and where each track button leads.
#include "ScreensTestSupport.h"

#include "data/BeautyTableDataItem.h"
#include "data/GlobalParamManager.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableManager.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "game/MissionManager.h"
#include "game/UpgradeManager.h"
#include "screens/HomeUI.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"

#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

// Sequence by level won: 1, 11, 21 (0), 2 (5), 22 (12), 12 (20). Aliases of the shipped art.
std::vector<UpgradeTableDataItem> Tracks() {
    // The arguments run row id, track (1 rank, 2 house, 3 beauty), step within the track, levels
    // that must be won, and picture alias. Step 0 rows cost nothing, so each track has a current
    // entry even with an empty record.
    return {UpgradeRow(1, 1, 0, 0, "rank_00"),    UpgradeRow(2, 1, 1, 5, "rank_01"),
            UpgradeRow(11, 2, 0, 0, "house_00"),  UpgradeRow(12, 2, 1, 20, "house_01"),
            UpgradeRow(21, 3, 0, 0, "step_00"),   UpgradeRow(22, 3, 1, 12, "step_01")};
}

// Shared setup for the home screen tests. The constructor fills the tables that do not vary and
// writes the screens the buttons lead to; a test then calls Store and only afterwards OpenHome, so
// the screen opens on the stored progress.
class HomeUITest : public ScreensTest {
protected:
    HomeUITest() {
        UsePowerRules(3);
        BeautyTableDataItem beauty;
        // This id is the one a test later passes to UnlockBeauty, so the two must stay equal.
        beauty.Id = 1;
        beauty.Name = "b1";
        beauty.Alias = "beauty_01";
        TableManager::CacheTable<BeautyTableDataItem>({beauty});
        QuestionMainTableDataItem question;
        question.Id = 1;
        TableManager::CacheTable<QuestionMainTableDataItem>({question});
        // The type name has to match the one in the JSON written below, since that is how the
        // layouts refer to this component.
        UIBase::Register<UIBase>("StandInUI");
        // Every screen a track button can lead to gets a minimal layout in the overlay, so a
        // button test depends on the navigation alone and not on what those screens contain.
        for (const char* path : {"Upgrade/StratumMainUI", "Upgrade/StratumUpgradeSelectUI", "Upgrade/HouseMainUI",
                                 "Upgrade/HouseUpgradeSelectUI", "Upgrade/BeautyMainUI", "Upgrade/BeautyUpgradeUI"})
            WriteFile(overlay.Path() / "resources" / "UIs" / (std::string(path) + ".json"),
                      R"({"name":"StandIn","components":[{"type":"StandInUI"}]})");
    }

    // Sets the upgrade rows and user1's two records. The upgrade text is stored as given, so a
    // case controls exactly which ids count as taken.
    static void Store(int level, const std::string& upgrade, std::vector<UpgradeTableDataItem> tracks = Tracks()) {
        TableManager::CacheTable<UpgradeTableDataItem>(std::move(tracks));
        StorageManager::SaveInLocalFile("user1", "Question",
                                        "{\"CurrentLevel\":" + std::to_string(level) + ",\"AlterId\":0}");
        StorageManager::SaveInLocalFile("user1", "Upgrade", upgrade);
    }
    HomeUI* OpenHome() { return Open<HomeUI>(UINameCode::HomeUI); }
    // Returns a marker for an inactive label, so a hidden line cannot be confused with one that is
    // shown but empty.
    static std::string Line(HomeUI& ui) {
        Engine::SceneObject* node = ui.FindNode("_currentLevelTMP");
        if (!node->ActiveInHierarchy()) return "<hidden>";
        return node->GetComponent<Engine::Label>()->Text();
    }
    // Joins the names of the visible badges in a fixed order. Comparing the whole string therefore
    // also fails when an extra badge shows, and an empty result means none does.
    static std::string Badges(HomeUI& ui) {
        std::string shown;
        for (const char* name : {"_stratumUpgradeHint", "_houseUpgradeHint", "_beautyUpgradeHint"})
            if (ui.FindNode(name)->ActiveInHierarchy()) shown += name;
        return shown;
    }
    static std::string Figure(HomeUI& ui, const char* container) {
        Engine::SceneObject* figure = ui.FindNode(container)->Find("Figure");
        return figure ? figure->Name() : "<none>";
    }
};

struct TrackCase {
    std::string name;
    int level;
    // The keys of UnlockDict are upgrade row ids, for example "2" for rank_01.
    std::string upgrade;   // the stored record
    std::string line, badges;
    UINameCode stratum, house, beauty;   // where 101, 102 and 103 lead
};
class HomeTrackTest : public HomeUITest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(HomeTrackTest, ShowsTheDistanceTheBadgeAndLeadsEachTrackButtonToItsScreen) {
    const TrackCase& c = GetParam();
    Store(c.level, c.upgrade);
    HomeUI* home = OpenHome();
    // A fatal check, because everything after it dereferences the screen.
    ASSERT_NE(home, nullptr) << log.Dump();
    EXPECT_EQ(Line(*home), c.line);
    EXPECT_EQ(Badges(*home), c.badges);
    const std::pair<int, UINameCode> buttons[] = {{101, c.stratum}, {102, c.house}, {103, c.beauty}};
    for (const auto& [arg, code] : buttons) {
        home->OnButtonClickEvent(arg);
        Frames(3);
        EXPECT_NE(UIHelper::GetUI(code), nullptr) << c.name << " button " << arg;
        // Each opened screen is removed, with a frame to settle, before the next button is
        // pressed, so a lookup cannot find a leftover from an earlier press.
        UIHelper::DestroyUI(code);
        Frames(1);
    }
}

// CurrentLevel is the level in play, so the levels won are one fewer. At level 2 one is won and
// rank row 2 needs 5, leaving 4; at level 6 five are won and the rank waits. Levels 13 and 21
// reach the 12 and 20 of rows 22 and 12 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, HomeTrackTest,
    ::testing::Values(
        TrackCase{"FourLevelsToTheRank", 2, R"({"UnlockDict":{}})", "还有4关可以升官", "", UINameCode::StratumMainUI,
                  UINameCode::HouseMainUI, UINameCode::BeautyMainUI},
        TrackCase{"TheLevelInPlayIsTheLastOne", 5, R"({"UnlockDict":{}})", "还有1关可以升官", "",
                  UINameCode::StratumMainUI, UINameCode::HouseMainUI, UINameCode::BeautyMainUI},
        TrackCase{"TheRankWaits", 6, R"({"UnlockDict":{}})", "可以升官啦", "_stratumUpgradeHint",
                  UINameCode::StratumUpgradeSelectUI, UINameCode::HouseMainUI, UINameCode::BeautyMainUI},
        TrackCase{"TheBeautyWaits", 13, R"({"UnlockDict":{"2":1}})", "可以结识佳人啦", "_beautyUpgradeHint",
                  UINameCode::StratumMainUI, UINameCode::HouseMainUI, UINameCode::BeautyUpgradeUI},
        TrackCase{"TheHouseWaits", 21, R"({"UnlockDict":{"2":1,"22":1}})", "可以买房啦", "_houseUpgradeHint",
                  UINameCode::StratumMainUI, UINameCode::HouseUpgradeSelectUI, UINameCode::BeautyMainUI},
        TrackCase{"EverythingTaken", 30, R"({"UnlockDict":{"2":1,"22":1,"12":1}})", "<hidden>", "",
                  UINameCode::StratumMainUI, UINameCode::HouseMainUI, UINameCode::BeautyMainUI}),
    [](const auto& test) { return test.param.name; });

TEST_F(HomeUITest, ShowsTheCurrentHouseRankAndBeautyAndTheDefaultBeforeTheFirstBeauty) {
    Store(2, R"({"UnlockDict":{"2":1}})");
    HomeUI* home = OpenHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->FindNode("_houseImg")->GetComponent<Engine::Image>()->sprite, "Sprite/Upgrade/main/house/house_00.png");
    EXPECT_EQ(Figure(*home, "_stratumDragon"), "Figure");
    // Looking for a child shows that the figure was really built, not just an empty node with the
    // right name.
    EXPECT_NE(home->FindNode("_stratumDragon")->Find("Figure")->Find("body"), nullptr) << log.Dump();
    EXPECT_EQ(Figure(*home, "_beautyDragon"), "Figure");
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "HomeUI")) << log.Dump();

    // An upgrade while the screen is open shows at once, one figure per track.
    UpgradeManager::Instance().UnlockBeauty(1);
    Frames(1);
    // A count of 3 would mean the earlier figure was left beside the new one.
    EXPECT_EQ(home->FindNode("_beautyDragon")->ChildCount(), 2u);   // the figure and the placeholder
}

TEST_F(HomeUITest, AMissingPictureOrRowIsLoggedAndTheScreenStillWorks) {
    // Row 1 has an empty alias, row 11 names a picture that does not exist, and rows 12 and 22 are
    // absent. Row 2 stays intact so that there is still an upgrade to count towards.
    Store(2, R"({"UnlockDict":{}})",
          {UpgradeRow(1, 1, 0, 0, ""), UpgradeRow(11, 2, 0, 0, "no_such_house"), UpgradeRow(21, 3, 0, 0, "step_00"),
           UpgradeRow(2, 1, 1, 5, "rank_01")});
    HomeUI* home = OpenHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "InitStratum; alias is null")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "no_such_house")) << log.Dump();
    // The distance comes from row 2 alone, 5 needed less 1 won, so the broken pictures must not
    // affect it.
    EXPECT_EQ(Line(*home), "还有4关可以升官");
}

} // namespace
} // namespace Quillfen::Test
