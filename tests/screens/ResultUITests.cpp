/*
 * Wins or replays a level through the managers, opens the result screen with the settled win in
 * its bag and checks what it shows, sends and leads to. Stored records (power, unlocked upgrades,
 * stars, red packets) are written first, then MissionManager is set to the level, LevelWin::Settle
 * charges power and banks the packet, and the screen opens last. A recording host keeps the
 * messages sent, which the tests count by type. The expected numbers follow from the small upgrade
 * table in Tracks, whose rows come due in order of the level won.
 */
#include "ScreensTestSupport.h"

#include "data/BeautyTableDataItem.h"
#include "data/GlobalParamManager.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/EventManager.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "game/LevelStarsManager.h"
#include "game/LevelWin.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "game/UpgradeManager.h"
#include "host/ClientDataManager.h"
#include "host/KoSdkMgr.h"
#include "host/RecordingHost.h"
#include "screens/ResultUI.h"
#include "screens/SimpleTipsItem.h"
#include "screens/SimpleTipsUI.h"
#include "engine/RichText.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"

#include <memory>
#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

// Sequence by level won: 1, 11, 21 (0), 2 (5), 3 (10), 22 (12), 12 (20).
std::vector<UpgradeTableDataItem> Tracks() {
    // In each row the first number is the id that an unlock record uses as its key, the second the
    // track (1 rank, 2 house, 3 beauty), the fourth the level at which the step comes due. The
    // rows at level 0 need no unlocking: with an empty record the first target is row 2 at level
    // 5.
    return {UpgradeRow(1, 1, 0, 0, "rank_00"),   UpgradeRow(2, 1, 1, 5, "rank_01"),
            UpgradeRow(3, 1, 2, 10, "rank_02"),  UpgradeRow(11, 2, 0, 0, "house_00"),
            UpgradeRow(12, 2, 1, 20, "house_01"), UpgradeRow(21, 3, 0, 0, "step_00"),
            UpgradeRow(22, 3, 1, 12, "step_01")};
}

// Allows three power a level, the Tracks table and one question, with a recording host attached.
// Records a test needs are stored before Win or WinReplay.
class ResultUITest : public ScreensTest {
protected:
    ResultUITest() {
        UsePowerRules(3);
        TableManager::CacheTable<UpgradeTableDataItem>(Tracks());
        BeautyTableDataItem beauty;
        beauty.Id = 1;
        TableManager::CacheTable<BeautyTableDataItem>({beauty});
        QuestionMainTableDataItem question;
        question.Id = 1;
        TableManager::CacheTable<QuestionMainTableDataItem>({question});
        KoSdkMgr::Install();
        KoSdkMgr::AttachHost(host);
        // The screens the result screen leads to are stood in for by plain screens of the overlay,
        // so that only this screen's part is under test here.
        UIBase::Register<UIBase>("StandInUI");
        for (const char* path : {"Game/GameUI", "Power/PowerGetUI", "Upgrade/StratumUpgradeSelectUI",
                                 "Upgrade/HouseUpgradeSelectUI", "Upgrade/BeautyUpgradeUI"})
            WriteFile(overlay.Path() / "resources" / "UIs" / (std::string(path) + ".json"),
                      R"({"name":"StandIn","components":[{"type":"StandInUI"}]})");
    }

    // The dictionary maps a row id to 1 once its upgrade is taken: {"2":1} means the rank step of
    // level 5 is done and level 10 is next.
    static void Unlocked(const std::string& unlockDict) {
        StorageManager::SaveInLocalFile("user1", "Upgrade", "{\"UnlockDict\":" + unlockDict + "}");
    }
    void Power(int num) const {
        StorageManager::SaveInLocalFile("user1", "Power", "{\"Num\":" + std::to_string(num) +
                                                              ",\"LastRecoveryTicks\":" + std::to_string(clock->NowTicks()) + "}");
    }
    // As the board wins level `level` after `wrong` wrong placements and `hints` hints: the win
    // settled, then the screen opened with what the board puts into its bag.
    ResultUI* Win(int level, int wrong = 0, int hints = 0) {
        MissionStoData mission = MissionManager::Instance().Data();
        mission.CurrentLevel = level;
        mission.WrongPlacedNum = wrong;
        mission.HintUsedNum = hints;
        // The data is a copy, so the change counts from SetData on. It has to come before Settle,
        // which is given no level and takes the level, wrong placements and hints from
        // MissionManager.
        MissionManager::Instance().SetData(mission);
        return Open<ResultUI>(UINameCode::ResultUI, ResultUI::WinParam(LevelWin::Settle({}), "main:1"));
    }
    // The same for a replay of a passed level.
    ResultUI* WinReplay(int current, int level, int wrong = 0) {
        MissionStoData mission = MissionManager::Instance().Data();
        mission.CurrentLevel = current;
        MissionManager::Instance().SetData(mission);
        if (!MissionManager::Instance().PlayReplay(level)) return nullptr;
        // Wrong placements are played here, not written as in Win, and only once the replay has
        // begun, so that they count for its stars.
        for (int i = 0; i < wrong; ++i) MissionManager::Instance().PutDownPiece(1, 1, MissionManager::Placement::Wrong);
        return Open<ResultUI>(UINameCode::ResultUI, ResultUI::WinParam(LevelWin::Settle({}), "main:1"));
    }
    static std::vector<std::string> StarSprites(ResultUI& ui) {
        std::vector<std::string> sprites;
        for (const char* star : {"StarLeft", "StarMiddle", "StarRight"}) {
            Engine::SceneObject* node = ui.FindNode(star);
            Engine::Image* image = node ? node->GetComponent<Engine::Image>() : nullptr;
            // A missing node or image gives this text, so the comparison fails with a readable
            // value instead of a crash. Text does the same for labels.
            sprites.push_back(image ? image->sprite : "<no image>");
        }
        return sprites;
    }
    static std::string Text(ResultUI& ui, std::string_view node) {
        Engine::SceneObject* found = ui.FindNode(node);
        Engine::Label* label = found ? found->GetComponent<Engine::Label>() : nullptr;
        return label ? label->Text() : "<no label>";
    }
    std::vector<std::string> TaskReports() const {
        std::vector<std::string> ids;
        // The task's id is in the JSON body under "type", apart from the message's own type
        // number. The ids come back in the order sent, so a task reported twice shows up as an
        // extra entry.
        for (const auto& r : host->sent)
            if (r.type == 30001) ids.push_back(nlohmann::json::parse(r.eval)["type"].get<std::string>());
        return ids;
    }
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& play : audio->Plays()) n += play.path.find(clip) != std::string::npos;
        return n;
    }
    int Sent(int type) const {
        int n = 0;
        for (const auto& r : host->sent) n += r.type == type;
        return n;
    }

    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

// One win and the panel it should give. fill is (level won - previous row's level) / (target level
// - previous row's level), kept from going below 0. name becomes part of the test's name, so it
// must be unique and made of letters and digits.
struct ProgressCase {
    std::string name;
    std::string unlockDict;
    int passedLevel;
    std::string target, hint, icon;
    float fill;
    UINameCode selectScreen;   // HomeUI: none opens
};
class ProgressTest : public ResultUITest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, ShowsTheLevelsTheHintTheCardAndTheBarFromThePreviousUpgradeToTheTarget) {
    const ProgressCase& c = GetParam();
    Unlocked(c.unlockDict);
    ResultUI* ui = Win(c.passedLevel);
    ASSERT_NE(ui, nullptr) << log.Dump();
    const std::string level = "第" + std::to_string(c.passedLevel) + "关";
    EXPECT_EQ(Text(*ui, "_levelTMP"), level);
    EXPECT_EQ(Text(*ui, "_currentLevelTMP"), level);
    EXPECT_EQ(Text(*ui, "_targetLevelTMP"), c.target);
    EXPECT_EQ(Text(*ui, "_upgradeHintTMP"), c.hint);
    EXPECT_TRUE(ui->FindNode("_upgradePanelGO")->ActiveSelf());
    EXPECT_EQ(ui->FindNode("_upgradeIconImg")->GetComponent<Engine::Image>()->sprite, c.icon);
    EXPECT_TRUE(Engine::Resources::Resolve(c.icon)) << "the card is a picture we ship";
    EXPECT_NEAR(ui->FindNode("_progressBarFgImg")->GetComponent<Engine::Image>()->fillAmount, c.fill, 1e-5);
    // The bar is full at 474 units, so the cursor stands at fill times 474: 189.6 for 0.4 and
    // 118.5 for 0.25.
    EXPECT_NEAR(ui->FindNode("_progressCursorRT")->Rect().anchoredPosition.x, c.fill * 474, 1e-3);
    EXPECT_EQ(TaskReports(), (std::vector<std::string>{"2003", "3006"}));
    // HomeUI is not in this list, so a case naming it expects all three select screens closed.
    for (UINameCode code : {UINameCode::StratumUpgradeSelectUI, UINameCode::HouseUpgradeSelectUI, UINameCode::BeautyUpgradeUI})
        EXPECT_EQ(UIHelper::IsUIOpen(code), code == c.selectScreen) << static_cast<int>(code);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::ResultUI)) << "the select screen opens over the result";
}

// The fill traced for other cases: the beauty step has its target at 12 and the previous row at
// 10, (12 - 10) / 2 = 1. The house step runs from 12 to 20, so level 14 gives 2 / 8 = 0.25. For
// the last one (3 - 5) / 5 = -0.4 is shown as 0.
INSTANTIATE_TEST_SUITE_P(
    Targets, ProgressTest,
    ::testing::Values(
        // level 7 won, target at 10, previous row at 5: 2 of 5 levels, the cursor at x 189.6
        ProgressCase{"SevenOfFiveToTen", R"({"2":1})", 7, "第10关", "再过<#fb4921>3</color>关即可升级",
                     "Sprite/Upgrade/card/stratum/rank_02.png", 0.4f, UINameCode::HomeUI},
        ProgressCase{"ExactlyTheTarget", R"({"2":1})", 10, "第10关", "可以升级了！",
                     "Sprite/Upgrade/card/stratum/rank_02.png", 1.0f, UINameCode::StratumUpgradeSelectUI},
        ProgressCase{"FirstStep", "{}", 2, "第5关", "再过<#fb4921>3</color>关即可升级",
                     "Sprite/Upgrade/card/stratum/rank_01.png", 0.4f, UINameCode::HomeUI},
        ProgressCase{"ABeautyStepShowsTheFaceDownCard", R"({"2":1,"3":1})", 12, "第12关", "可以升级了！",
                     "Sprite/Upgrade/card/beauty/tamsel.png", 1.0f, UINameCode::BeautyUpgradeUI},
        ProgressCase{"AHouseStep", R"({"2":1,"3":1,"22":1})", 14, "第20关", "再过<#fb4921>6</color>关即可升级",
                     "Sprite/Upgrade/card/house/house_01.png", 0.25f, UINameCode::HomeUI},
        // a level before the previous row's (a record from elsewhere): the cursor stays on the bar
        ProgressCase{"BehindThePreviousRow", R"({"2":1})", 3, "第10关", "再过<#fb4921>7</color>关即可升级",
                     "Sprite/Upgrade/card/stratum/rank_02.png", 0.0f, UINameCode::HomeUI}),
    [](const auto& test) { return test.param.name; });

TEST_F(ResultUITest, AnUpgradeTakenOverTheResultShowsTheNextTarget) {
    Unlocked(R"({"2":1})");
    ResultUI* ui = Win(10);
    ASSERT_NE(ui, nullptr) << log.Dump();
    ASSERT_EQ(Text(*ui, "_upgradeHintTMP"), "可以升级了！");
    const UpgradeTableDataItem* waiting = UpgradeManager::Instance().WaitingUpgradeTableDataItem();
    ASSERT_NE(waiting, nullptr);
    // Row 3 is the one waiting. Once it is taken the sequence goes on to row 22 at level 12, so
    // the open screen should change to 第12关 with 2 levels to go, without being opened again.
    UpgradeManager::Instance().UnlockUpgrade(*waiting, false);
    Frames(2);
    const UpgradeTableDataItem* next = UpgradeManager::Instance().TargetUpgradeTableDataItem();
    ASSERT_NE(next, nullptr);
    ASSERT_GT(next->Mission, 10);
    EXPECT_EQ(Text(*ui, "_targetLevelTMP"), "第" + std::to_string(next->Mission) + "关");
    EXPECT_EQ(Text(*ui, "_upgradeHintTMP"),
              "再过<#fb4921>" + std::to_string(next->Mission - 10) + "</color>关即可升级");
    EXPECT_EQ(TaskReports(), (std::vector<std::string>{"2003", "3006"})) << "the tasks are reported once";
}

// Runs on the base fixture, so that the shipped tables are loaded and not the rows of Tracks.
TEST_F(ScreensTest, EveryShippedRankAndHouseStepHasItsCardAndTheBeautyStepsTheirs) {
    TableHelper::InitTableConfigs();
    TableHelper::LoadAllTablesSync();
    int checked = 0;
    for (const UpgradeTableDataItem& row : TableManager::GetTableDict<UpgradeTableDataItem>()) {
        const std::string name = TrackOf(row.UpgradeType) == Track::Beauty ? "tamsel" : row.Alias;
        const std::string path =
            UpgradeManager::GetUpgradeSpritePath("card", UpgradeManager::GetUpgradeTypeFolder(row.UpgradeType), name);
        EXPECT_TRUE(Engine::Resources::Resolve(path)) << path;
        ++checked;
    }
    // An empty table would pass the loop without a single check.
    EXPECT_GT(checked, 0);
}

TEST_F(ResultUITest, WithEverythingUnlockedThePanelHidesAndNoTaskIsReported) {
    // These are all the rows of Tracks above level 0, so no target is left and there is nothing
    // for the panel to show.
    Unlocked(R"({"2":1,"3":1,"12":1,"22":1})");
    ResultUI* ui = Win(30);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Text(*ui, "_levelTMP"), "第30关");
    EXPECT_FALSE(ui->FindNode("_upgradePanelGO")->ActiveSelf());
    EXPECT_TRUE(TaskReports().empty());
}

TEST_F(ResultUITest, AfterTheWinsChargeAndBankOpeningPlaysWinAndOffersTheBankedRedPacketChargingNothing) {
    Power(30);
    ResultUI* ui = Win(7);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(PowerManager::Instance().Data().Num, 27) << "the win's charge only";
    EXPECT_TRUE(PowerManager::Instance().IsRecovering());
    EXPECT_EQ(Played("Win"), 1);
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 1);
    // The type number marks the offer sent to the host. Its reply carries the same number, with
    // msg 2 for closed and 1 for completed; the packet leaves the bank on completion.
    EXPECT_EQ(Sent(10004), 1);
    // The host reports the red packet closed: it stays banked for the home screen.
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenMissionRp", R"({"type":10004,"msg":2})");
    Frames(1);
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 1);
    // Offered again and completed: that one is taken off.
    ui->CheckMissionRP();
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenMissionRp", R"({"type":10004,"msg":1})");
    Frames(1);
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 0);
}

TEST_F(ResultUITest, OpenedWithoutASettledWinItChargesBanksAndOffersNothing) {
    Power(30);
    UIExtraParam* bag = UIExtraParam::GetInstance();
    // The bag has a level but not the win that WinParam puts in. The screen shows the result and
    // must leave the count at 30, where a settled win would make it 27.
    bag->PutExtra("PassedLevel", 7);
    ASSERT_NE(Open<ResultUI>(UINameCode::ResultUI, bag), nullptr);
    EXPECT_EQ(PowerManager::Instance().Data().Num, 30);
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 0);
    EXPECT_EQ(Sent(10004), 0);
}

TEST_F(ResultUITest, GrantedPowerShowsATipWithThePowerIconAndTheAmount) {
    Power(20);
    PowerManager::Instance().IncreaseNum(5);
    Frames(3);
    auto* tips = dynamic_cast<SimpleTipsUI*>(UIHelper::GetUI(UINameCode::SimpleTipsUI));
    ASSERT_NE(tips, nullptr) << log.Dump();
    std::vector<SimpleTipsItem*> shown;
    tips->Object().GetComponentsInChildren(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Text(), "<sprite=power> +5");
    const auto runs = Engine::RichText::Parse(shown[0]->Text());
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].sprite, "power");
}

TEST_F(ResultUITest, NoMissionRedPacketIsOfferedWhile99AreBanked) {
    StorageManager::SaveInLocalFile("user1", "RedSto", R"({"MissionRpNum":99})");
    ASSERT_NE(Win(7), nullptr);
    // The win leaves the bank at 99 and not 100, and no offer goes to the host.
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 99);
    EXPECT_EQ(Sent(10004), 0);
}

TEST_F(ResultUITest, WithoutThePassedLevelTheLevelJustWonIsShownAndLogged) {
    MissionStoData mission = MissionManager::Instance().Data();
    // A win has already moved CurrentLevel on, so the level just won is 8 - 1 = 7.
    mission.CurrentLevel = 8;
    MissionManager::Instance().SetData(mission);
    ResultUI* ui = Open<ResultUI>(UINameCode::ResultUI);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Text(*ui, "_levelTMP"), "第7关");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "[ZZ]ZZ[ResultUI]: OnUIOpen; no PassedLevel"));
}

TEST_F(ResultUITest, NoWaitingUpgradeWhenOneIsDueIsLoggedAndNothingOpens) {
    Unlocked(R"({"2":1})");
    // The level label says the target's level was won while the mission is still before it.
    MissionStoData mission = MissionManager::Instance().Data();
    // Level 10 in the bag equals the target's level, so the screen looks for an upgrade to open,
    // while UpgradeManager, going by mission 3, has none waiting.
    mission.CurrentLevel = 3;
    MissionManager::Instance().SetData(mission);
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra("PassedLevel", 10);
    ASSERT_NE(Open<ResultUI>(UINameCode::ResultUI, bag), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "TryOpenUpgradeUI; 空表WaitingUpgradeTableDataItem"));
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::StratumUpgradeSelectUI));
}

// stars is the result expected for the given slips, why the line that explains it. PrintTo lets
// the test framework print a failing case by its name.
struct StarsCase {
    const char* name;
    int wrong, hints, stars;
    std::string why;
    friend void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.name; }
};
class ResultStarsTest : public ResultUITest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(ResultStarsTest, ShowsTheStarsTheBoardEarnedLitFromTheLeftAndALineSayingWhy) {
    const StarsCase& c = GetParam();
    ResultUI* ui = Win(7, c.wrong, c.hints);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Stars(), c.stars);
    const std::string on = "Sprites/UI/result_star.png", off = "Sprites/UI/result_star_empty.png";
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.push_back(i < c.stars ? on : off);
    EXPECT_EQ(StarSprites(*ui), expected);
    EXPECT_EQ(Text(*ui, "_starsWhyTMP"), c.why);
    EXPECT_FALSE(ui->FindNode("_replayNoteTMP")->ActiveSelf());
    EXPECT_EQ(LevelStarsManager::Instance().BestStars(7), c.stars);
}

// A wrong placement and a hint weigh the same: none of either gives three stars, one gives two,
// and three together give one. The line names just the kinds that occurred.
INSTANTIATE_TEST_SUITE_P(Stars, ResultStarsTest,
                         ::testing::Values(StarsCase{"Clean", 0, 0, 3, "无错无提示，三星过关！"},
                                           StarsCase{"OneWrong", 1, 0, 2, "错了1次"},
                                           StarsCase{"OneHint", 0, 1, 2, "用了1次提示"},
                                           StarsCase{"ThreeWrong", 3, 0, 1, "错了3次"},
                                           StarsCase{"WrongAndHint", 2, 1, 1, "错了2次，用了1次提示"}),
                         [](const auto& test) { return std::string(test.param.name); });

// A replay moves no level: the level's best stars instead of the upgrade progress, no red packet,
// no task, and the way on is the current level.
TEST_F(ResultUITest, AfterAReplayItShowsTheBestStarsOffersNoPacketAndLeadsOnToTheCurrentLevel) {
    Power(30);
    // Level 2 already has 3 stars. The replay has one wrong placement and earns 2, so the note
    // must still give the best as 3.
    StorageManager::SaveInLocalFile("user1", "LevelStars", R"({"StarsDict":{"2":3}})");
    ResultUI* ui = WinReplay(9, 2, 1);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->WasReplay());
    EXPECT_EQ(ui->Stars(), 2);
    EXPECT_EQ(Text(*ui, "_levelTMP"), "第2关");
    EXPECT_EQ(Text(*ui, "_starsWhyTMP"), "错了1次");
    EXPECT_TRUE(ui->FindNode("_replayNoteTMP")->ActiveSelf());
    EXPECT_NE(Text(*ui, "_replayNoteTMP").find("最佳3星"), std::string::npos) << Text(*ui, "_replayNoteTMP");
    EXPECT_FALSE(ui->FindNode("_upgradePanelGO")->ActiveSelf());
    EXPECT_EQ(Text(*ui, "_nextTextTMP"), "继续闯关");
    EXPECT_EQ(PowerManager::Instance().Data().Num, 27) << "a replay costs power as a level does";
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 0);
    EXPECT_EQ(Sent(10004), 0);
    EXPECT_TRUE(TaskReports().empty());
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 9);
    ASSERT_TRUE(ui->PressButton(0));
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::GameUI)) << log.Dump();
}

// power is the count before the win, arg the button pressed, opens the screen that should follow.
// resultStays is true where the next screen comes over the result instead of replacing it.
struct ButtonCase {
    std::string name;
    int power;
    int arg;
    UINameCode opens;
    bool resultStays;
};
class ResultButtonTest : public ResultUITest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultButtonTest, LeadsOnOrHomeAndClosesOnceTheNextScreenIsOpen) {
    const ButtonCase& c = GetParam();
    Power(c.power);   // the win itself costs 3
    ResultUI* ui = Win(7);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->PressButton(c.arg));
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(c.opens)) << log.Dump();
    EXPECT_EQ(UIHelper::GetUI(UINameCode::ResultUI) != nullptr, c.resultStays);
}

// After the win's charge, 6 - 3 = 3 is just enough for the next level and 5 - 3 = 2 is not, so the
// power dialog opens over the result. Going home needs no power.
INSTANTIATE_TEST_SUITE_P(Buttons, ResultButtonTest,
                         ::testing::Values(ButtonCase{"NextWithPower", 6, 0, UINameCode::GameUI, false},
                                           ButtonCase{"NextWithoutPower", 5, 0, UINameCode::PowerGetUI, true},
                                           ButtonCase{"Home", 0, 1, UINameCode::HomeUI, false}),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace Quillfen::Test
