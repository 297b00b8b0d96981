// The rank and house screens with their shipped templates and tables: the grids centred on the
// current row, the select screens taking only the row they show, the result screens with their
// panels and the new rank's animation, and rows whose picture or animation is missing.
#include "ScreensTestSupport.h"

#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/AnimationPlayer.h"
#include "engine/GridView.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/RecordStore.h"
#include "game/MissionManager.h"
#include "game/UpgradeManager.h"
#include "screens/HouseMainUI.h"
#include "screens/HouseUpgradeResultUI.h"
#include "screens/HouseUpgradeSelectUI.h"
#include "screens/StratumMainUI.h"
#include "screens/StratumUpgradeResultUI.h"
#include "screens/StratumUpgradeSelectUI.h"
#include "screens/UpgradeMainCell.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"

#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

// The shipped tables: ranks 1..17 (童生 at level 3, 秀才 at 8), houses 18..31 (土坯房 at 5).
class UpgradeScreensTest : public ScreensTest {
protected:
    // The record store is installed directly and not through UsePowerRules, so these tests run
    // without its timers and power settings. The table configs are set up before the tables are
    // loaded.
    UpgradeScreensTest() {
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TableHelper::InitTableConfigs();
        TableHelper::LoadAllTablesSync();
    }

    // The player plays `level` (every level before it won) with these rows taken.
    static void Player(int level, const std::string& unlockDict) {
        // The keys of the dictionary are row ids. Player(4, "{}") therefore means levels 1 to 3
        // won and no row taken. Call it before opening the screen that is to see this state.
        StorageManager::SaveInLocalFile("user1", "Upgrade", "{\"UnlockDict\":" + unlockDict + "}");
        // The record is copied, changed and set back whole, so the other mission fields keep their
        // values.
        MissionStoData mission = MissionManager::Instance().Data();
        mission.CurrentLevel = level;
        MissionManager::Instance().SetData(mission);
    }
    // Gives the raw text of the saved file, so a test can tell that a change reached the disk and
    // not just the manager. The fallback text makes a missing file plain in a failure message.
    static std::string Saved() { return StorageManager::LoadFromLocalFile("user1", "Upgrade").value_or("<none>"); }

    // Null when the node is missing or has no such component. Text below handles both, while tests
    // that use the result directly rely on the template having the part.
    template <class T>
    static T* Part(UIBase& ui, std::string_view node) {
        Engine::SceneObject* found = ui.FindNode(node);
        return found ? found->GetComponent<T>() : nullptr;
    }
    // The fallback keeps a missing label from passing for one whose text is empty.
    static std::string Text(UIBase& ui, std::string_view node) {
        auto* label = Part<Engine::Label>(ui, node);
        return label ? label->Text() : "<no label>";
    }
    // A node under a hidden parent counts as hidden, and so does a node that does not exist, so a
    // false result alone says nothing about whether the name is right.
    static bool Shown(UIBase& ui, std::string_view node) {
        Engine::SceneObject* found = ui.FindNode(node);
        return found && found->ActiveInHierarchy();
    }
    // The placeholder is looked for as a child of the picture's own node, and it too must be
    // visible through all its parents.
    static bool PlaceholderShown(UIBase& ui, std::string_view node) {
        Engine::SceneObject* found = ui.FindNode(node);
        Engine::SceneObject* placeholder = found ? found->Find("Placeholder") : nullptr;
        return placeholder && placeholder->ActiveInHierarchy();
    }
    // What a grid cell shows, read off its nodes.
    struct CellView {
        // The flags are each node's own switch and ignore whether a parent is hidden, unlike Shown
        // above.
        bool selected, unselected, none, mask, icon;
        std::string sprite, name, mission;
    };
    // Every node is used without a null check, so the cell must carry all the parts. A cell may be
    // reused for another row, so take a new look after the grid has moved.
    static CellView Look(Engine::SceneObject& cell) {
        auto on = [&](const char* n) { return cell.Find(n)->ActiveSelf(); };
        auto text = [&](const char* n) { return cell.Find(n)->GetComponent<Engine::Label>()->Text(); };
        return {on("_bgSelected"), on("_bgUnselected"), on("_bgNone"), on("_bgMask"), on("_iconImg"),
                cell.Find("_iconImg")->GetComponent<Engine::Image>()->sprite, text("_nameTMP"), text("_unlockMissionTMP")};
    }
    static Engine::GridView& Grid(UpgradeMainUI& ui) { return *ui.CellGridView()->Grid(); }
};

// What differs between the rank and the house track, so that one set of tests serves both. The
// level and the dictionary must leave exactly the row waitingId waiting, otherwise the select
// screen closes itself.
struct TrackCase {
    std::string name;
    UINameCode main, select, result;
    int level;                  // the level being played: the one before it is won
    std::string unlockDict;
    int waitingId;              // the row that waits
    std::string waitingName, picture, card;
    std::string firstCard;      // the starting row's card
    int rows;
    std::string normalLine, specialLine;   // the result screen's two lines, {0} standing for the name
};

// The line is taken by value and changed in place: "恭喜你，升至{0}了~" with 童生 becomes "恭喜你，升至童生了~".
// Only the first {0} is replaced, and a line without one makes replace throw.
std::string Named(std::string line, const std::string& name) { return line.replace(line.find("{0}"), 3, name); }
class TrackTest : public UpgradeScreensTest, public ::testing::WithParamInterface<TrackCase> {};

// At level 4 level 3 is won, which is what 童生 needs. The house needs level 5 won, hence level 6,
// and has row 2 already taken because that rank comes earlier and would otherwise be the one
// waiting.
const std::vector<TrackCase> kTracks = {
    {"Rank", UINameCode::StratumMainUI, UINameCode::StratumUpgradeSelectUI, UINameCode::StratumUpgradeResultUI, 4,
     "{}", 2, "童生", "Sprite/Upgrade/main/stratum/rank_01.png", "Sprite/Upgrade/card/stratum/rank_01.png",
     "Sprite/Upgrade/card/stratum/rank_00.png", 17, "恭喜你，升至{0}了~", "恭喜你升至{0}，现金抽奖次数+1"},
    {"House", UINameCode::HouseMainUI, UINameCode::HouseUpgradeSelectUI, UINameCode::HouseUpgradeResultUI, 6,
     R"({"2":1})", 19, "土坯房", "Sprite/Upgrade/main/house/house_01.png", "Sprite/Upgrade/card/house/house_01.png",
     "Sprite/Upgrade/card/house/house_00.png", 14, "恭喜你，住进{0}了~", "恭喜你住进{0}，现金抽奖次数+1"},
};

TEST_P(TrackTest, AStartingPlayerSeesTheFirstCellSelectedEveryOtherMaskedAndTheLevelThatUnlocksEach) {
    const TrackCase& c = GetParam();
    Player(1, "{}");
    auto* ui = Open<UpgradeMainUI>(c.main);
    ASSERT_NE(ui, nullptr) << log.Dump();
    Engine::GridView& grid = Grid(*ui);
    EXPECT_EQ(grid.Count(), c.rows);
    EXPECT_LT(grid.CellCount(), c.rows + 2) << "cells are reused, not one per row";
    const CellView first = Look(*grid.CellOf(0));
    // The starting row counts as taken although the dictionary is empty, so it is selected and
    // carries no mask.
    EXPECT_TRUE(first.selected);
    EXPECT_FALSE(first.unselected || first.mask || first.none);
    EXPECT_EQ(first.sprite, c.firstCard);
    EXPECT_EQ(first.mission, "0");
    const CellView second = Look(*grid.CellOf(1));
    EXPECT_TRUE(second.unselected && second.mask && !second.selected);
    EXPECT_EQ(second.name, c.waitingName);
    EXPECT_EQ(second.sprite, c.card);
    // The cell must show the level from the table, 3 for the rank and 5 for the house, and not the
    // row's place in its track.
    EXPECT_EQ(second.mission, std::to_string(UpgradeManager::GetUpgradeTableDataItem(c.waitingId)->Mission));
    EXPECT_FLOAT_EQ(grid.ScrollOffset(), 0) << "the first row cannot be centred further";
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

TEST_P(TrackTest, TakingTheWaitingRowUnlocksItAndTheResultScreenTakesTheSelectScreensPlace) {
    const TrackCase& c = GetParam();
    Player(c.level, c.unlockDict);
    auto* select = Open<UpgradeSelectUI>(c.select);
    ASSERT_NE(select, nullptr) << log.Dump();
    EXPECT_EQ(Text(*select, "_nameTMP"), c.waitingName);
    EXPECT_EQ(Part<Engine::Image>(*select, "_iconImg")->sprite, c.picture);
    // Noted after the screen has opened, so sounds played while opening are left out of the counts
    // below.
    const std::size_t playsBefore = audio->Plays().size();

    ASSERT_TRUE(select->PressButton(UpgradeSelectUI::TakeArg));
    // These frames cover both the closing of the select screen and the loading of the result
    // screen.
    Frames(3);
    EXPECT_TRUE(UpgradeManager::Instance().IsUpgradeUnlock(c.waitingId));
    EXPECT_NE(Saved().find("\"" + std::to_string(c.waitingId) + "\":1"), std::string::npos) << Saved();
    EXPECT_EQ(Saved().find("\"SpeicalUnlockDict\":{}") != std::string::npos, true) << "the select screens never take a special step";
    EXPECT_EQ(UIHelper::GetUI(c.select), nullptr);
    auto* result = dynamic_cast<UpgradeResultUI*>(UIHelper::GetUI(c.result));
    ASSERT_NE(result, nullptr) << log.Dump();
    EXPECT_EQ(result->UpgradeId(), c.waitingId);
    EXPECT_FALSE(result->IsSpecial());
    EXPECT_TRUE(Shown(*result, "_normalGO"));
    EXPECT_FALSE(Shown(*result, "_speicalGO"));
    EXPECT_EQ(Text(*result, "_nameTMP"), c.waitingName);
    EXPECT_EQ(Text(*result, "_normalDesTMP"), Named(c.normalLine, c.waitingName));
    // Both lines are filled in whichever panel shows, so the hidden one can be checked too.
    EXPECT_EQ(Text(*result, "_speicalDesTMP"), Named(c.specialLine, c.waitingName));
    EXPECT_EQ(Part<Engine::Image>(*result, "_iconImg")->sprite, c.picture);
    // Plays are told apart by a word in the sound's path. Exactly one of each is wanted: the press
    // must not click twice, nor the two screens both play the upgrade sound.
    int clicks = 0, upgrades = 0;
    for (std::size_t i = playsBefore; i < audio->Plays().size(); ++i) {
        clicks += audio->Plays()[i].path.find("Click") != std::string::npos;
        upgrades += audio->Plays()[i].path.find("Upgrade") != std::string::npos;
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(upgrades, 1);

    ASSERT_TRUE(result->PressButton(0));
    Frames(2);
    EXPECT_EQ(UIHelper::GetUI(c.result), nullptr);

    // The grid now centres on the new row, selected and unmasked; the other track is as it was.
    auto* main = Open<UpgradeMainUI>(c.main);
    ASSERT_NE(main, nullptr);
    // Level counts from 0 within a track, so it serves as the index of the row's cell in the grid.
    const int level = UpgradeManager::GetUpgradeTableDataItem(c.waitingId)->Level;
    const CellView taken = Look(*Grid(*main).CellOf(level));
    EXPECT_TRUE(taken.selected && !taken.mask);
    EXPECT_TRUE(Look(*Grid(*main).CellOf(0)).unselected);
    const UINameCode other = c.main == UINameCode::StratumMainUI ? UINameCode::HouseMainUI : UINameCode::StratumMainUI;
    auto* otherUi = Open<UpgradeMainUI>(other);
    ASSERT_NE(otherUi, nullptr);
    // In the house case the other track is the ranks, where row 2 was taken from the start, so
    // cell 1 is current there. In the rank case no house is taken and cell 0 is.
    const CellView otherFirst = Look(*Grid(*otherUi).CellOf(c.main == UINameCode::HouseMainUI ? 1 : 0));
    EXPECT_TRUE(otherFirst.selected) << "the other track keeps its current row";
}

TEST_P(TrackTest, AnyOtherButtonClosesTheSelectScreenAndTheRowStaysWaiting) {
    const TrackCase& c = GetParam();
    Player(c.level, c.unlockDict);
    auto* select = Open<UpgradeSelectUI>(c.select);
    ASSERT_NE(select, nullptr);
    // Any code other than TakeArg will do for closing; 0 is the one the template's close button
    // has.
    ASSERT_TRUE(select->PressButton(0));
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(c.select), nullptr);
    EXPECT_EQ(UIHelper::GetUI(c.result), nullptr);
    ASSERT_NE(UpgradeManager::Instance().WaitingUpgradeTableDataItem(), nullptr);
    // The row must be offered again, so closing may not mark it as taken or skipped.
    EXPECT_EQ(UpgradeManager::Instance().WaitingUpgradeTableDataItem()->Id, c.waitingId);

    // The back key does what the close button does.
    select = Open<UpgradeSelectUI>(c.select);
    ASSERT_NE(select, nullptr);
    // True means that the screen has dealt with the key itself.
    EXPECT_TRUE(select->OnBackKey());
    Frames(2);
    EXPECT_EQ(UIHelper::GetUI(c.select), nullptr);
    EXPECT_FALSE(UpgradeManager::Instance().IsUpgradeUnlock(c.waitingId));
}

TEST_P(TrackTest, TwoPressesBeforeTheScreenGoesTakeOneRowOnly) {
    const TrackCase& c = GetParam();
    // The next row of the sequence waits too: a second take must not unlock it.
    Player(30, c.unlockDict);
    auto* select = Open<UpgradeSelectUI>(c.select);
    ASSERT_NE(select, nullptr) << log.Dump();
    // The size is compared and not just the waiting row, since a second row taken by mistake would
    // have another id.
    const std::size_t before = UpgradeManager::Instance().Data().UnlockDict.size();
    // The handler is called directly, twice with no frame between, so the second call reaches a
    // screen that has been told to close but is still there.
    select->OnButtonClickEvent(UpgradeSelectUI::TakeArg);
    select->OnButtonClickEvent(UpgradeSelectUI::TakeArg);
    Frames(3);
    EXPECT_EQ(UpgradeManager::Instance().Data().UnlockDict.size(), before + 1);
    EXPECT_TRUE(UpgradeManager::Instance().IsUpgradeUnlock(c.waitingId));
}

TEST_P(TrackTest, TheResultOfASpecialStepShowsTheSpecialPanel) {
    const TrackCase& c = GetParam();
    Player(c.level, c.unlockDict);
    // The result screen is opened by hand, with no row taken first: it shows what the bag says.
    // Both values have to be in the bag before the screen opens.
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra<int>("upgradeId", c.waitingId);
    bag->PutExtra<bool>("isSpecial", true);
    auto* result = Open<UpgradeResultUI>(c.result, bag);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(Shown(*result, "_normalGO"));
    EXPECT_TRUE(Shown(*result, "_speicalGO"));
    EXPECT_EQ(Text(*result, "_speicalDesTMP"), Named(c.specialLine, c.waitingName));
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackTest, ::testing::ValuesIn(kTracks), [](const auto& test) { return test.param.name; });

TEST_F(UpgradeScreensTest, TheRankGridCentresTheCurrentRank) {
    // Rows 2 to 11 are taken, and the highest of them, id 11, is the current one. Its index in the
    // grid is 10.
    Player(130, R"({"2":1,"3":1,"4":1,"5":1,"6":1,"7":1,"8":1,"9":1,"10":1,"11":1})");   // 知府, Level 10
    auto* ui = Open<StratumMainUI>(UINameCode::StratumMainUI);
    ASSERT_NE(ui, nullptr);
    Engine::GridView& grid = Grid(*ui);
    Engine::SceneObject* current = grid.CellOf(10);
    // A row has a cell only while it is near the view, so finding this one already shows that the
    // grid has scrolled.
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(Look(*current).selected);
    EXPECT_GT(grid.ScrollOffset(), 0);
    // Its row is centred in the view, as far as the content allows.
    const float viewHeight = Engine::Layout::LocalSize(grid.Object()).y;
    // Positions go negative downwards from the top, so the sign is turned and half the height
    // added: a cell at -300 that is 200 high has its middle at 400. The scroll offset is not
    // subtracted, because the cells' positions already allow for it.
    const float middleFromTop = -current->Rect().anchoredPosition.y + current->Rect().sizeDelta.y / 2;
    // At the end of its range the grid would stop short of centring the row, and the check below
    // would not hold.
    ASSERT_LT(grid.ScrollOffset(), grid.MaxScrollOffset());
    EXPECT_NEAR(middleFromTop, viewHeight / 2, 0.5f);
}

TEST_F(UpgradeScreensTest, ScrollingToARowMovesTheGridThereOverTheDuration) {
    Player(1, "{}");
    auto* ui = Open<StratumMainUI>(UINameCode::StratumMainUI);
    ASSERT_NE(ui, nullptr);
    Engine::GridView& grid = Grid(*ui);
    // 16 is the index of the last of the 17 ranks. The six frames that follow must stay within the
    // half second, or the grid would already have arrived.
    ui->CellGridView()->ScrollTo(16, 0.5f, Engine::Ease::OutQuad);
    Frames(6);
    EXPECT_GT(grid.ScrollOffset(), 0);
    EXPECT_LT(grid.ScrollOffset(), grid.MaxScrollOffset()) << "still on its way";
    AdvanceSeconds(1);
    EXPECT_FLOAT_EQ(grid.ScrollOffset(), grid.MaxScrollOffset()) << "the last row cannot be centred further";
    // The last row gets a cell only once the grid has reached it.
    EXPECT_NE(grid.CellOf(16), nullptr);
}

TEST_F(UpgradeScreensTest, PlacesPastTheLastRowShowOnlyTheirEmptyBackground) {
    Player(1, "{}");
    auto* ui = Open<StratumMainUI>(UINameCode::StratumMainUI);
    ASSERT_NE(ui, nullptr);
    Engine::GridView& grid = Grid(*ui);
    // Unlike ScrollTo this takes no time, so the cells can be read without stepping a frame.
    grid.JumpTo(16);
    Engine::SceneObject* last = grid.CellOf(16);
    ASSERT_NE(last, nullptr);
    // 17 ranks in three columns: the last row has two ranks and an empty place, which a cell
    // that showed a rank before may fill.
    Engine::SceneObject* place = grid.CellOf(17);
    // Index 17 lies one past the last rank, yet it has a cell because the third column of the last
    // line is filled up.
    ASSERT_NE(place, nullptr);
    const CellView empty = Look(*place);
    EXPECT_TRUE(empty.none);
    // The icon must be off as well, or the picture of the rank this cell showed before could
    // remain.
    EXPECT_FALSE(empty.selected || empty.unselected || empty.mask || empty.icon);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.mission, "");
}

// A state in which the select screen must refuse to open, with the error it has to log.
struct WrongOpenCase {
    std::string name;
    UINameCode code;
    int level;
    std::string unlocked, error;
};
class WrongOpenTest : public UpgradeScreensTest, public ::testing::WithParamInterface<WrongOpenCase> {};

// Builds {"1":1,"2":1, and so on up to "44":1}, with a comma before each entry but the first. The
// ids run past the last house, 31, so they take in more than the two tracks tested here.
std::string EverythingUnlocked() {
    std::string all = "{";
    for (int id = 1; id <= 44; ++id) all += (id > 1 ? ",\"" : "\"") + std::to_string(id) + "\":1";
    return all + "}";
}

TEST_P(WrongOpenTest, ASelectScreenForAnotherTrackOrWithNothingLeftClosesAtOnceAndTakesNothing) {
    const WrongOpenCase& c = GetParam();
    Player(c.level, c.unlocked);
    // The count is kept so the test can show that a refused screen also takes no row.
    const std::size_t before = UpgradeManager::Instance().Data().UnlockDict.size();
    UIHelper::OpenUI(c.code);
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(c.code), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, c.error)) << log.Dump();
    EXPECT_EQ(UpgradeManager::Instance().Data().UnlockDict.size(), before);
}

// At level 6 with row 2 taken the house waits, so the rank screen is wrong. At level 2 only level
// 1 is won, so no row waits and the rank screen closes even though a rank is next. At level 4 the
// rank waits, so the house screen is wrong. With everything taken there is no next row, and a
// different error is logged.
INSTANTIATE_TEST_SUITE_P(
    Opens, WrongOpenTest,
    ::testing::Values(WrongOpenCase{"RankScreenWhileAHouseWaits", UINameCode::StratumUpgradeSelectUI, 6, R"({"2":1})",
                                    "打开了错误的升级选择页面; "},
                      WrongOpenCase{"RankScreenBeforeAnythingWaits", UINameCode::StratumUpgradeSelectUI, 2, "{}",
                                    "打开了错误的升级选择页面; "},
                      WrongOpenCase{"HouseScreenWhileARankIsTheTarget", UINameCode::HouseUpgradeSelectUI, 4, "{}",
                                    "打开了错误的升级选择页面; "},
                      WrongOpenCase{"HouseScreenWithEverythingTaken", UINameCode::HouseUpgradeSelectUI, 400,
                                    EverythingUnlocked(), "已经满级了, 不可能打开此页面"}),
    [](const auto& test) { return test.param.name; });

TEST_F(UpgradeScreensTest, TheHouseScreenShowsTheTargetAndTakesNothingBeforeItsLevelIsWon) {
    Player(3, R"({"2":1})");   // 土坯房 is the target at level 5, not yet won
    auto* select = Open<HouseUpgradeSelectUI>(UINameCode::HouseUpgradeSelectUI);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(Text(*select, "_nameTMP"), "土坯房");
    // The house screen opens on its target before the row can be taken, so the check has to come
    // at the press: it logs an error and closes, with no unlock and no result screen.
    select->OnButtonClickEvent(UpgradeSelectUI::TakeArg);
    Frames(3);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "OnSpeicalUpgradeVideoFinish; waitingUpgradeTd==null")) << log.Dump();
    EXPECT_FALSE(UpgradeManager::Instance().IsUpgradeUnlock(19));
    EXPECT_EQ(UIHelper::GetUI(UINameCode::HouseUpgradeSelectUI), nullptr);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::HouseUpgradeResultUI), nullptr);
}

TEST_F(UpgradeScreensTest, TheRankResultPlaysTheNewRanksAnimationInAndThenLoopsIt) {
    // At level 9 level 8 is won, the one that 秀才, row 3, needs.
    Player(9, R"({"2":1,"3":1})");
    UIExtraParam* bag = UIExtraParam::GetInstance();
    // "isSpecial" is left out here, so the screen has to do without it.
    bag->PutExtra<int>("upgradeId", 3);
    auto* result = Open<StratumUpgradeResultUI>(UINameCode::StratumUpgradeResultUI, bag);
    ASSERT_NE(result, nullptr);
    Engine::AnimationPlayer* figure = result->Figure();
    ASSERT_NE(figure, nullptr) << log.Dump();
    EXPECT_EQ(figure->Object().Name(), "Figure");
    // Picture folders count from 0 while ids count from 1, so row 3 has the figure of rank_02.
    EXPECT_EQ(figure->Object().Find("head")->GetComponent<Engine::Image>()->sprite,
              "Sprite/Upgrade/bones/stratum/rank_02/head.png");
    EXPECT_EQ(figure->CurrentClip(), "appear");
    // Two seconds must be longer than the "appear" clip. That the figure still plays afterwards
    // shows that "idle" does not run once and stop.
    AdvanceSeconds(2);
    EXPECT_EQ(figure->CurrentClip(), "idle");
    EXPECT_TRUE(figure->IsPlaying());
    EXPECT_FALSE(PlaceholderShown(*result, "_figureRT"));
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

TEST_F(UpgradeScreensTest, AResultForARowTheTableLacksHidesTheRankScreenAndLeavesTheHouseScreenAsItIs) {
    Player(9, "{}");
    for (UINameCode code : {UINameCode::StratumUpgradeResultUI, UINameCode::HouseUpgradeResultUI}) {
        // A new bag is taken for each opening and not shared between the two.
        UIExtraParam* bag = UIExtraParam::GetInstance();
        bag->PutExtra<int>("upgradeId", 999);
        UIHelper::OpenUI(code, bag);
        Frames(3);
    }
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "ZZ[StratumUpgradeResultUI]: OnUIOpen; 空表")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "ZZ[HouseUpgradeResultUI]: 空表; upgradeId=999")) << log.Dump();
    // The two screens differ on purpose in these checks: the rank screen is no longer open, while
    // the house screen stays up and has to be closed by its button.
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::StratumUpgradeResultUI));
    ASSERT_TRUE(UIHelper::IsUIOpen(UINameCode::HouseUpgradeResultUI));
    ASSERT_TRUE(UIHelper::GetUI(UINameCode::HouseUpgradeResultUI)->PressButton(0));
    Frames(2);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::HouseUpgradeResultUI), nullptr);
}

// Rows whose pictures and animation are not shipped: their names are logged and the screens show
// a plain placeholder, open and close.
TEST_F(UpgradeScreensTest, ARowWithoutItsPictureOrAnimationIsLoggedByNameAndShowsAPlaceholder) {
    // A small table stands in for the shipped one. Type 1 is the rank track and type 2 the house
    // track; row 2 needs level 3 and row 4 needs level 5, as in the shipped table.
    std::vector<UpgradeTableDataItem> rows;
    auto row = [&](int id, int type, int level, int mission, std::string name, std::string alias) {
        UpgradeTableDataItem r;
        r.Id = id, r.UpgradeType = type, r.Level = level, r.Mission = mission;
        r.Name = std::move(name), r.Alias = std::move(alias);
        rows.push_back(r);
    };
    row(1, 1, 0, 0, "布衣", "rank_00");
    row(2, 1, 1, 3, "无画官", "rank_lost");
    row(3, 2, 0, 0, "茅草屋", "house_00");
    row(4, 2, 1, 5, "无画屋", "");
    row(5, 3, 0, 0, "尚未结识", "step_00");
    // The new rows replace the loaded table, and the manager is reset after that, so that it does
    // not go on with what it took from the shipped rows.
    TableManager::CacheTable<UpgradeTableDataItem>(rows);
    UpgradeManager::ResetForTest();
    Player(4, "{}");

    auto* main = Open<StratumMainUI>(UINameCode::StratumMainUI);
    ASSERT_NE(main, nullptr);
    Engine::SceneObject* lost = Grid(*main).CellOf(1);
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "无画官")) << log.Dump();
    EXPECT_TRUE(lost->Find("_iconImg/Placeholder")->ActiveSelf());
    // The image is disabled along with showing the placeholder, so the two never appear together;
    // the row with a picture, checked below, has them the other way round.
    EXPECT_FALSE(lost->Find("_iconImg")->GetComponent<Engine::Image>()->Enabled());
    EXPECT_EQ(lost->Find("_nameTMP")->GetComponent<Engine::Label>()->Text(), "无画官");
    Engine::SceneObject* fine = Grid(*main).CellOf(0);
    EXPECT_FALSE(fine->Find("_iconImg/Placeholder")->ActiveSelf());
    EXPECT_TRUE(fine->Find("_iconImg")->GetComponent<Engine::Image>()->Enabled());
    ASSERT_TRUE(main->PressButton(0));
    Frames(2);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::StratumMainUI), nullptr);

    // The main screen has already logged this row's name, so the log is emptied to make sure that
    // the next error comes from the select screen.
    log.Clear();
    auto* select = Open<StratumUpgradeSelectUI>(UINameCode::StratumUpgradeSelectUI);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Z[Upgrade]: the picture of \"无画官\" is missing")) << log.Dump();
    EXPECT_TRUE(PlaceholderShown(*select, "_iconImg"));
    // A missing picture must not keep the player from taking the row.
    ASSERT_TRUE(select->PressButton(UpgradeSelectUI::TakeArg));
    Frames(3);
    auto* result = dynamic_cast<StratumUpgradeResultUI*>(UIHelper::GetUI(UINameCode::StratumUpgradeResultUI));
    ASSERT_NE(result, nullptr);
    // Without its animation the result screen has no figure at all, and callers of Figure must
    // allow for null.
    EXPECT_EQ(result->Figure(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "the animation of \"无画官\" cannot be shown")) << log.Dump();
    EXPECT_TRUE(PlaceholderShown(*result, "_figureRT"));
    EXPECT_EQ(Text(*result, "_nameTMP"), "无画官");
    ASSERT_TRUE(result->PressButton(0));
    Frames(2);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::StratumUpgradeResultUI), nullptr);

    // A house row naming no picture at all.
    Player(6, R"({"2":1})");
    // Level 5 is won and rank row 2 is taken, so the house row 4 waits now. The log is emptied so
    // that only this screen's error counts.
    log.Clear();
    auto* house = Open<HouseUpgradeSelectUI>(UINameCode::HouseUpgradeSelectUI);
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "无画屋")) << log.Dump();
    EXPECT_TRUE(PlaceholderShown(*house, "_iconImg"));
    ASSERT_TRUE(house->PressButton(0));
    Frames(2);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::HouseUpgradeSelectUI), nullptr);
}

TEST_F(UpgradeScreensTest, WithoutACurrentRowTheGridStaysEmpty) {
    // The only row is a house, type 2, so the rank track has no row that could be current.
    std::vector<UpgradeTableDataItem> rows(1);
    rows[0].Id = 1, rows[0].UpgradeType = 2, rows[0].Name = "茅草屋", rows[0].Alias = "house_00";
    TableManager::CacheTable<UpgradeTableDataItem>(rows);
    // The manager has to be reset after the table is replaced, or it could still answer from the
    // earlier rows.
    UpgradeManager::ResetForTest();
    auto* ui = Open<StratumMainUI>(UINameCode::StratumMainUI);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "ZZ[StratumMainUI]: StratumMainUI; currentTd==null")) << log.Dump();
    EXPECT_EQ(Grid(*ui).Count(), 0);
    // The screen stays open although its grid is empty, and its close button must still work.
    EXPECT_TRUE(ui->PressButton(0));
}

} // namespace
} // namespace Quillfen::Test
