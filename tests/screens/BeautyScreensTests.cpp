// The beauty screens with their shipped templates and tables: the three face-down cards, their
// turn and the take; the grid, its cells and which of them open the info screen; the info
// screen's equip and its one-time box award through the host; and beauties without their art.
#include "ScreensTestSupport.h"

#include "data/BeautyTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "engine/AnimationPlayer.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GridView.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/RecordStore.h"
#include "game/MissionManager.h"
#include "game/UpgradeManager.h"
#include "host/KoSdkMgr.h"
#include "host/RecordingHost.h"
#include "screens/BeautyInfoUI.h"
#include "screens/BeautyMainUI.h"
#include "screens/BeautyUpgradeCardItem.h"
#include "screens/BeautyUpgradeResultUI.h"
#include "screens/BeautyUpgradeUI.h"
#include "screens/SimpleTipsItem.h"
#include "screens/SimpleTipsUI.h"
#include "screens/UpgradeMainBeautyCell.h"
#include "screens/UpgradeResultUI.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace Quillfen::Test {
namespace {

// The shipped tables: beauty steps 32 (level 0), 33 (10), 34 (22), 35 (34), ...; beauties 1..12.
// Everything before step 33 in the sequence is taken by level 10.
const std::string kBeforeFirstBeauty = R"({"1":1,"18":1,"32":1,"2":1,"19":1,"3":1})";

// Prepares the record store, the shipped tables and a host that records requests. A test first
// stores the player's progress with Player(), then opens a screen and compares its nodes and
// labels with the tables, the saved JSON and the requests sent.
class BeautyScreensTest : public ScreensTest {
protected:
    BeautyScreensTest() {
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TableHelper::InitTableConfigs();
        TableHelper::LoadAllTablesSync();
        KoSdkMgr::Install();
        KoSdkMgr::AttachHost(host);
    }

    // The player plays `level` (every level before it won) with this record.
    static void Player(int level, const std::string& unlockDict, const std::string& beauties = "{}", int equipped = 0) {
        // BeautyUnlockDict maps a beauty's id to 1 when she has been met and to 2 when her box
        // award has been received as well; a CurrentBeautyId of 0 means that none is equipped. The
        // arguments go into the text as they are, so they must be valid JSON objects. Tests call
        // this before opening a screen, so that the screen starts from this record.
        StorageManager::SaveInLocalFile("user1", "Upgrade",
                                        "{\"UnlockDict\":" + unlockDict + ",\"SpeicalUnlockDict\":{},\"BeautyUnlockDict\":" +
                                            beauties + ",\"CurrentBeautyId\":" + std::to_string(equipped) + "}");
        // Works on a copy of the mission data and sets it back whole, so the fields other than the
        // level keep their values.
        MissionStoData mission = MissionManager::Instance().Data();
        mission.CurrentLevel = level;
        MissionManager::Instance().SetData(mission);
    }
    static BeautyInfoUI* Info() { return dynamic_cast<BeautyInfoUI*>(UIHelper::GetUI(UINameCode::BeautyInfoUI)); }
    // The info screen of beauty id, opened as its grid cell opens it, once its template has loaded.
    BeautyInfoUI* OpenInfo(int id) {
        BeautyInfoUI::Open(id);
        Frames(3);
        return Info();
    }
    static nlohmann::json Saved() {
        // With nothing stored, the fallback text parses to a JSON null, where an empty text would
        // make the parser throw.
        return nlohmann::json::parse(StorageManager::LoadFromLocalFile("user1", "Upgrade").value_or("null"));
    }
    static bool Shown(UIBase& ui, std::string_view node) {
        Engine::SceneObject* found = ui.FindNode(node);
        // Looks at the parents too: a node that is active itself but sits under a hidden parent
        // counts as not shown. A node the template lacks gives false as well.
        return found && found->ActiveInHierarchy();
    }
    static std::string Text(UIBase& ui, std::string_view node) {
        Engine::SceneObject* found = ui.FindNode(node);
        // Only the node may be missing. A node that is found must carry a Label, since the
        // component is used without a check.
        return found ? found->GetComponent<Engine::Label>()->Text() : "<none>";
    }
    static std::vector<BeautyUpgradeCardItem*> Cards(BeautyUpgradeUI& ui) {
        return {ui.Candidate(0), ui.Candidate(1), ui.Candidate(2)};
    }
    static bool On(Engine::SceneObject& card, const char* part) { return card.Find(part)->ActiveInHierarchy(); }
    int Sent(int type) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. The count covers the whole test, so
        // later checks expect running totals, not the requests since the last press.
        for (const SentRequest& r : host->sent) n += r.type == type;
        return n;
    }
    void Reply(const std::string& handler, const std::string& json) {
        // The answer goes as a named message to the KoSdkMgr object, and its text is passed on
        // unchanged, so a test can also send something that is not JSON. The two frames let the
        // screens react before the next check.
        Engine::Engine::Instance().SendMessage("KoSdkMgr", handler, json);
        Frames(2);
    }
    static UpgradeMainBeautyCell& Cell(BeautyMainUI& ui, int index) {
        // The index is the place in the grid, not a beauty's id. With beauties 3 and 7 met, index
        // 1 is beauty 7 and index 2 is beauty 1, the first one not met.
        return *ui.GridView()->Grid()->CellOf(index)->GetComponent<UpgradeMainBeautyCell>();
    }

    // Collects what the screens ask of the platform. Sent() counts these requests by type, and the
    // test itself gives the answers through Reply().
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

// ---- the pick ---------------------------------------------------------------------------------

TEST_F(BeautyScreensTest, ThreeCardsAreDealtFaceDownFromTheBeautiesNotYetMet) {
    // At level 11 step 33 is the one waiting. Beauty 5 has been met, so the cards have to come
    // from the other eleven of the twelve.
    Player(11, kBeforeFirstBeauty, R"({"5":1})", 5);
    auto* ui = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    // A set drops repeats, so its size of 3 at the end proves that the three cards show three
    // different beauties.
    std::set<int> ids;
    for (BeautyUpgradeCardItem* card : Cards(*ui)) {
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->IsFaceDown());
        EXPECT_FALSE(card->IsFaceUp());
        EXPECT_FALSE(On(card->Object(), "_cursorGO"));
        EXPECT_FALSE(On(card->Object(), "_turnAnim"));
        const BeautyTableDataItem* beauty = UpgradeManager::GetBeautyTableDataItem(card->BeautyId());
        ASSERT_NE(beauty, nullptr);
        // The face-up side already holds her name and picture while the card lies face down, so a
        // turn only has to reveal them.
        EXPECT_EQ(card->Object().Find("_upGO/_nameTMP")->GetComponent<Engine::Label>()->Text(), beauty->Name);
        EXPECT_EQ(card->Object().Find("_upGO/_iconImg")->GetComponent<Engine::Image>()->sprite,
                  "Sprite/Upgrade/main/beauty/" + beauty->Alias + ".png");
        ids.insert(card->BeautyId());
    }
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.contains(5)) << "a beauty met is never dealt again";
    EXPECT_FALSE(Shown(*ui, "_normalGO"));
    EXPECT_FALSE(Shown(*ui, "_specialGO"));
    // -1 stands for no card chosen yet.
    EXPECT_EQ(ui->CandidateId(), -1);
}

TEST_F(BeautyScreensTest, TheCardsWithTheirChoiceFrameAndTurnKeepClearOfTheDialogsDashedBorder) {
    Player(11, kBeforeFirstBeauty, R"({"5":1})", 5);
    auto* ui = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    // The dialog's art draws its dashed border 27 units inside its edge; the cards keep a gap of 4.
    constexpr float kDashedBorder = 27, kGap = 4;
    constexpr float kTurnScale = 1.06f;   // the largest the turn draws a card
    const Engine::Rect panel = Engine::Layout::CanvasRect(*ui->Object().Find("Panel"));
    // The dashed border and the gap come off both sides. A panel from 0 to 600 would leave the
    // cards the room from 31 to 569.
    const float left = panel.x + kDashedBorder + kGap, right = panel.x + panel.w - kDashedBorder - kGap;
    for (BeautyUpgradeCardItem* card : Cards(*ui)) {
        ASSERT_NE(card, nullptr);
        for (const Engine::SceneObject* part : {&card->Object(), card->Object().Find("_cursorGO")}) {
            const Engine::Rect r = Engine::Layout::CanvasRect(*part);
            // The turn enlarges a card about its middle, so the card's half width is multiplied by
            // 1.06 while the choice frame keeps its own size. A card 200 wide would reach 106 to
            // either side of its middle instead of 100.
            const float middle = r.x + r.w / 2, half = r.w / 2 * (part == &card->Object() ? kTurnScale : 1);
            EXPECT_GE(middle - half, left) << part->Path();
            EXPECT_LE(middle + half, right) << part->Path();
        }
    }
}

TEST_F(BeautyScreensTest, TheCardPressedTurnsFirstTheOthersLaterAndOnlyThenTheChoiceCanBeTaken) {
    // No beauty is met and none is equipped, so this run can also show that the first one taken
    // becomes the equipped one.
    Player(11, kBeforeFirstBeauty);
    auto* ui = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    std::vector<BeautyUpgradeCardItem*> cards = Cards(*ui);
    // Calls the handler directly, so the refusal has to come from the screen's own check and not
    // from a button that cannot be pressed.
    ui->OnButtonClickEvent(2);   // nothing chosen yet: nothing is taken
    Frames(2);
    ASSERT_EQ(UIHelper::GetUI(UINameCode::BeautyUpgradeUI), ui);
    EXPECT_FALSE(UpgradeManager::Instance().IsUpgradeUnlock(33));

    ASSERT_TRUE(cards[1]->Object().GetComponent<Engine::Button>()->Press());
    const int chosen = cards[1]->BeautyId();
    EXPECT_TRUE(ui->IsTurningStart());
    EXPECT_EQ(ui->CandidateId(), chosen);
    cards[0]->OnButtonClickEvent(0);   // a second press while the first card turns changes nothing
    EXPECT_EQ(ui->CandidateId(), chosen);
    EXPECT_TRUE(On(cards[1]->Object(), "_turnAnim"));
    EXPECT_EQ(cards[1]->Object().Find("_turnAnim")->GetComponent<Engine::AnimationPlayer>()->CurrentClip(),
              BeautyUpgradeCardItem::TurnClip);
    EXPECT_FALSE(cards[1]->IsFaceDown() || cards[1]->IsFaceUp()) << "mid-turn the animation shows the card";

    // The state is sampled at 0.8 s, 1.8 s and 3.4 s after the press: first only the chosen card
    // is up, then the others are turning, and at last all three are up. Changing the length of a
    // turn or the wait before the others moves these points.
    AdvanceSeconds(0.8);
    EXPECT_TRUE(cards[1]->IsFaceUp());
    EXPECT_TRUE(On(cards[1]->Object(), "_cursorGO"));
    EXPECT_TRUE(cards[0]->IsFaceDown() && cards[2]->IsFaceDown());
    AdvanceSeconds(1.0);   // 1.8 s: the others are turning
    EXPECT_TRUE(On(cards[0]->Object(), "_turnAnim"));
    EXPECT_FALSE(On(cards[1]->Object(), "_turnAnim")) << "a finished turn hides its animation";
    EXPECT_FALSE(Shown(*ui, "_normalGO"));
    AdvanceSeconds(1.6);   // 3.4 s
    for (BeautyUpgradeCardItem* card : cards) {
        EXPECT_TRUE(card->IsFaceUp());
        // The comparison gives the expected value for each card: true for the chosen one and false
        // for the other two.
        EXPECT_EQ(On(card->Object(), "_cursorGO"), card == cards[1]);
        EXPECT_EQ(card->IsSelected(), card == cards[1]);
    }
    EXPECT_TRUE(Shown(*ui, "_normalGO"));
    EXPECT_TRUE(Shown(*ui, "_specialGO"));

    ASSERT_TRUE(ui->PressButton(2));
    ui->OnButtonClickEvent(2);   // a second take before the screen goes takes nothing more
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyUpgradeUI), nullptr);
    UpgradeManager& upgrades = UpgradeManager::Instance();
    EXPECT_TRUE(upgrades.IsUpgradeUnlock(33));
    EXPECT_EQ(upgrades.CurrentBeautyBeautyId(), chosen) << "the first beauty met is equipped";
    const nlohmann::json saved = Saved();
    // The whole dictionary is compared, so an entry for a second beauty would fail here as surely
    // as a wrong id.
    EXPECT_EQ(saved["BeautyUnlockDict"], nlohmann::json({{std::to_string(chosen), 1}}));
    EXPECT_EQ(saved["CurrentBeautyId"], chosen);
    // The six steps of kBeforeFirstBeauty and step 33 make seven.
    EXPECT_EQ(saved["UnlockDict"].size(), 7u);
    auto* result = dynamic_cast<BeautyUpgradeResultUI*>(UIHelper::GetUI(UINameCode::BeautyUpgradeResultUI));
    ASSERT_NE(result, nullptr) << log.Dump();
    const std::string name = UpgradeManager::GetBeautyTableDataItem(chosen)->Name;
    EXPECT_EQ(Text(*result, "_nameTMP"), name);
    EXPECT_EQ(Text(*result, "_normalDesTMP"), "恭喜你，结识了" + name + "~");
    EXPECT_EQ(Text(*result, "_speicalDesTMP"), "恭喜你结识" + name + "，现金抽奖次数+1");
    EXPECT_TRUE(Shown(*result, "_normalGO"));
    // The text for this node was filled in all the same, as the check above shows; only its
    // visibility tells the two outcomes apart.
    EXPECT_FALSE(Shown(*result, "_speicalGO"));
    ASSERT_NE(result->Figure(), nullptr) << "her animation plays in place of the still picture";
    EXPECT_EQ(result->Figure()->CurrentClip(), UpgradeResultUI::AppearClip);
    // One second is enough for the appearing clip to end and hand over to the idle clip.
    AdvanceSeconds(1.0);
    EXPECT_EQ(result->Figure()->CurrentClip(), UpgradeResultUI::IdleClip);

    ASSERT_TRUE(result->PressButton(BeautyUpgradeResultUI::ShowAllArg));
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyUpgradeResultUI), nullptr);
    EXPECT_NE(UIHelper::GetUI(UINameCode::BeautyMainUI), nullptr) << "it leads on to the grid";
}

TEST_F(BeautyScreensTest, ALaterBeautyIsUnlockedButTheEquippedOneStays) {
    // Ten steps are taken, 33 among them, which leaves step 34 waiting at level 23. Beauty 2 is
    // equipped already, so the take must unlock without equipping.
    Player(23, R"({"1":1,"18":1,"32":1,"2":1,"19":1,"3":1,"33":1,"20":1,"4":1,"21":1})", R"({"2":1})", 2);
    auto* ui = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(ui, nullptr);
    ui->StartChooseCandidate(ui->Candidate(0));
    const int chosen = ui->CandidateId();
    // Past the 3.4 s at which the test above finds all three cards face up, so the choice can be
    // taken.
    AdvanceSeconds(3.5);
    ASSERT_TRUE(ui->PressButton(2));
    Frames(3);
    EXPECT_TRUE(UpgradeManager::Instance().IsUpgradeUnlock(34));
    EXPECT_TRUE(UpgradeManager::Instance().IsBeautyUnlock(std::to_string(chosen)));
    EXPECT_EQ(UpgradeManager::Instance().CurrentBeautyBeautyId(), 2);
}

TEST_F(BeautyScreensTest, ClosingBeforeTheTakeLeavesTheStepWaitingForThreeFreshCards) {
    Player(11, kBeforeFirstBeauty);
    auto* ui = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(ui, nullptr);
    ui->StartChooseCandidate(ui->Candidate(2));
    AdvanceSeconds(3.5);
    ASSERT_TRUE(ui->PressButton(1));   // the close button
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyUpgradeUI), nullptr);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyUpgradeResultUI), nullptr);
    // Turning the cards stores nothing by itself: without the take, step 33 is still the one
    // waiting and the number of beauties met stays 0.
    ASSERT_NE(UpgradeManager::Instance().WaitingUpgradeTableDataItem(), nullptr);
    EXPECT_EQ(UpgradeManager::Instance().WaitingUpgradeTableDataItem()->Id, 33);
    EXPECT_EQ(UpgradeManager::Instance().CurrentBeautyNum(), 0);

    auto* again = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(again, nullptr);
    // The first screen was destroyed before this one opened, so neither the choice nor the turned
    // cards may carry over.
    EXPECT_FALSE(again->IsTurningStart());
    for (BeautyUpgradeCardItem* card : Cards(*again)) EXPECT_TRUE(card->IsFaceDown());
}

struct LeftCase {
    std::string name;
    int left;              // beauties not yet met
    int cardsShown;
    // Different ids among the cards shown, which is the smaller of left and 3. With two beauties
    // left, three cards show two ids.
    std::size_t distinct;
};
class BeautiesLeftTest : public BeautyScreensTest, public ::testing::WithParamInterface<LeftCase> {};

// With fewer beauties left than cards, the cards repeat them; with none, no card is dealt and a
// take stores nothing (it once stored beauty id 0 from a card never dealt).
TEST_P(BeautiesLeftTest, CardsAreDealtOnlyFromTheBeautiesLeft) {
    const LeftCase& c = GetParam();
    nlohmann::json met = nlohmann::json::object();
    // Marks the lowest ids as met, so the beauties left have the highest ones. With left = 2, ids
    // 1 to 10 are met, and each card must show 11 or 12, hence the check for an id above 12 -
    // left.
    for (int id = 1; id <= 12 - c.left; ++id) met[std::to_string(id)] = 1;
    Player(11, kBeforeFirstBeauty, met.dump(), 1);
    auto* ui = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(ui, nullptr);
    int shown = 0;
    std::set<int> ids;
    // The three card objects exist even when nothing is dealt, so only the active ones count and
    // only their ids are read.
    for (BeautyUpgradeCardItem* card : Cards(*ui))
        if (card->Object().ActiveSelf()) {
            ++shown;
            ids.insert(card->BeautyId());
            EXPECT_GT(card->BeautyId(), 12 - c.left);
        }
    EXPECT_EQ(shown, c.cardsShown);
    EXPECT_EQ(ids.size(), c.distinct);
    // The checks below are for the case with no beauty left; the other cases end here.
    if (shown > 0) return;
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "OnUIOpen; no beauty left to draw"));
    ui->OnButtonClickEvent(2);
    Frames(3);
    EXPECT_FALSE(UpgradeManager::Instance().IsUpgradeUnlock(33));
    EXPECT_FALSE(UpgradeManager::Instance().IsBeautyUnlock(std::string("0")));
    // Still the twelve entries that Player() wrote, so the take has added none.
    EXPECT_EQ(Saved()["BeautyUnlockDict"].size(), 12u);
}

// The case's name becomes part of the test's name, so it must be unique among the cases and usable
// in a test name.
INSTANTIATE_TEST_SUITE_P(Left, BeautiesLeftTest,
                         ::testing::Values(LeftCase{"Five", 5, 3, 3}, LeftCase{"Two", 2, 3, 2}, LeftCase{"One", 1, 3, 1},
                                           LeftCase{"None", 0, 0, 0}),
                         [](const auto& test) { return test.param.name; });

// ---- the grid ---------------------------------------------------------------------------------

// Steps 32..35 taken (the step's level says 3), but the record holds only beauties 3 and 7: the
// cells open as far as the beauties go.
const std::string kThreeSteps = R"({"1":1,"18":1,"32":1,"2":1,"19":1,"3":1,"33":1,"34":1,"35":1})";

TEST_F(BeautyScreensTest, TheGridShowsTheBeautiesMetFirstAndCentresOnTheEquippedOne) {
    Player(40, kThreeSteps, R"({"3":2,"7":1})", 7);
    auto* ui = Open<BeautyMainUI>(UINameCode::BeautyMainUI);
    ASSERT_NE(ui, nullptr) << log.Dump();
    Engine::GridView& grid = *ui->GridView()->Grid();
    EXPECT_EQ(grid.Count(), 12);
    struct Want {
        int index, id;
        bool selected, mask, redDot;
        std::string mission;
    };
    // Beauties met come first in order of id, then the others from id 1. The red dot marks a box
    // not yet received: beauty 7 is stored as 1 and has the dot, beauty 3 is stored as 2 and has
    // none. Two beauties are met, so index 2 would be the third, which fits step 35 at level 34.
    for (const Want& w : {Want{0, 3, false, false, false, "已结识"}, Want{1, 7, true, false, true, "已结识"},
                          Want{2, 1, false, true, false, "第34关结识"}, Want{3, 2, false, true, false, "第47关结识"}}) {
        UpgradeMainBeautyCell& cell = Cell(*ui, w.index);
        Engine::SceneObject& o = cell.Object();
        ASSERT_NE(cell.Beauty(), nullptr);
        EXPECT_EQ(cell.Beauty()->Id, w.id) << w.index;
        EXPECT_EQ(On(o, "_bgSelected"), w.selected) << w.index;
        EXPECT_EQ(On(o, "_bgUnselected"), !w.selected) << w.index;
        EXPECT_EQ(On(o, "_bgMask"), w.mask) << w.index;
        EXPECT_EQ(On(o, "_redPointGO"), w.redDot) << w.index;
        EXPECT_FALSE(On(o, "_bgNone"));
        EXPECT_EQ(o.Find("_nameTMP")->GetComponent<Engine::Label>()->Text(), cell.Beauty()->Name);
        EXPECT_EQ(o.Find("_unlockMissionTMP")->GetComponent<Engine::Label>()->Text(), w.mission) << w.index;
        EXPECT_EQ(o.Find("_iconImg")->GetComponent<Engine::Image>()->sprite,
                  "Sprite/Upgrade/card/beauty/" + cell.Beauty()->Alias + ".png");
    }
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

TEST_F(BeautyScreensTest, OnlyTheCellsOfBeautiesMetOpenTheInfoScreenWhateverTheStepSays) {
    Player(40, kThreeSteps, R"({"3":2,"7":1})", 7);
    auto* ui = Open<BeautyMainUI>(UINameCode::BeautyMainUI);
    ASSERT_NE(ui, nullptr);
    Cell(*ui, 2).OnCellClicked();   // the step's level (3) would have let this one open
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyInfoUI), nullptr);
    // Index 2 is beauty 1, who has not been met, so the click answers with a tip in place of the
    // info screen.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"尚未解锁"}));

    // Goes through the cell's Button this time, so the link from the button to the info screen is
    // tested along with the cell's own check.
    ASSERT_TRUE(Cell(*ui, 1).Object().GetComponent<Engine::Button>()->Press());
    Frames(3);
    auto* info = Info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->BeautyId(), 7);
}

TEST_F(BeautyScreensTest, EquippingFromTheInfoScreenClosesItAndTheGridBeneathRedraws) {
    Player(40, kThreeSteps, R"({"3":2,"7":1})", 7);
    auto* ui = Open<BeautyMainUI>(UINameCode::BeautyMainUI);
    ASSERT_NE(ui, nullptr);
    auto* info = OpenInfo(3);
    ASSERT_NE(info, nullptr);
    const BeautyTableDataItem* beauty = UpgradeManager::GetBeautyTableDataItem(3);
    EXPECT_EQ(Text(*info, "_nameTMP"), beauty->Name);
    EXPECT_EQ(Text(*info, "_desTMP"), beauty->Des);
    EXPECT_EQ(info->FindNode("_portraitImg")->GetComponent<Engine::Image>()->sprite,
              "Sprite/Upgrade/main/beauty/" + beauty->Alias + ".png");
    ASSERT_TRUE(info->PressButton(1));
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyInfoUI), nullptr);
    EXPECT_EQ(Saved()["CurrentBeautyId"], 3);
    // Cells 0 and 1 hold beauties 3 and 7. The grid was not opened again, so the mark can move
    // from one to the other only if the open grid redraws its cells.
    EXPECT_TRUE(On(Cell(*ui, 0).Object(), "_bgSelected"));
    EXPECT_FALSE(On(Cell(*ui, 1).Object(), "_bgSelected"));
}

TEST_F(BeautyScreensTest, TheBeautyKeepingCompanyIsNotOfferedAgain) {
    Player(40, kThreeSteps, R"({"3":2,"7":1})", 7);
    ASSERT_NE(Open<BeautyMainUI>(UINameCode::BeautyMainUI), nullptr);
    auto* info = OpenInfo(7);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Text(*info, "Panel/EquipButton/Text"), "正在陪伴");
    // Button 1 equips, as in the test above; for the beauty already equipped it cannot be pressed.
    EXPECT_FALSE(info->PressButton(1));
    info->PressButton(0);
    Frames(3);
    // Button 0 destroyed the first info screen, so the pointer has to be fetched again before it
    // is used.
    info = OpenInfo(3);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Text(*info, "Panel/EquipButton/Text"), "让她陪伴") << "another beauty is offered";
}

// ---- the box award ----------------------------------------------------------------------------

TEST_F(BeautyScreensTest, TheBoxAwardIsPaidOnceAfterTheVideoAndTheRedPacketAndThenShowsOpen) {
    Player(40, kThreeSteps, R"({"3":2,"7":1})", 7);
    auto* main = Open<BeautyMainUI>(UINameCode::BeautyMainUI);
    ASSERT_NE(main, nullptr);
    auto* info = OpenInfo(7);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(Shown(*info, "ClosedBox"));
    EXPECT_FALSE(Shown(*info, "OpenedBox"));

    // The award takes two requests in a row: button 2 asks for the video with 20001, the video's
    // answer asks for the red packet with 10005, and only a red packet answered with msg 1 pays.
    // An answer of msg 2 ends the round with the box still closed, and the next press starts again
    // with the video.
    ASSERT_TRUE(info->PressButton(2));
    EXPECT_EQ(Sent(20001), 1);
    EXPECT_EQ(Sent(10005), 0) << "the red packet waits for the video";
    Reply("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_EQ(Sent(10005), 1);
    Reply("OnOpenLevelupRp", R"({"type":10005,"msg":2})");   // closed: nothing paid
    EXPECT_FALSE(UpgradeManager::Instance().IsBeautyAwardReceived(7));
    EXPECT_TRUE(Shown(*info, "ClosedBox"));

    ASSERT_TRUE(info->PressButton(2));
    Reply("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    Reply("OnOpenLevelupRp", R"({"type":10005,"msg":1})");
    EXPECT_TRUE(UpgradeManager::Instance().IsBeautyAwardReceived(7));
    // The same entry goes from 1 to 2, which records the award while she still counts as met.
    EXPECT_EQ(Saved()["BeautyUnlockDict"]["7"], 2);
    EXPECT_FALSE(Shown(*info, "ClosedBox"));
    EXPECT_TRUE(Shown(*info, "OpenedBox"));
    EXPECT_FALSE(On(Cell(*main, 1).Object(), "_redPointGO")) << "the grid redrew after the award";

    // The two rounds above have raised both totals, so they are noted here and must not change any
    // more.
    const int videos = Sent(20001), packets = Sent(10005);
    ASSERT_TRUE(info->PressButton(2));   // received: no video and no red packet again
    // No red packet request is waiting for this answer, and it must not start another one.
    Reply("OnOpenLevelupRp", R"({"type":10005,"msg":1})");
    EXPECT_EQ(Sent(20001), videos);
    EXPECT_EQ(Sent(10005), packets);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"宝箱已经领过啦~"}));
}

// The box waits through its video and its red packet: presses meanwhile ask nothing; a red packet
// the host answers with garbage ends unpaid with the box's tip, and the box answers again.
TEST_F(BeautyScreensTest, WhileTheBoxWaitsItShowsTheWaitAndAsksOnceAndAGarbledAnswerEndsItWithATip) {
    Player(40, kThreeSteps, R"({"3":2,"7":1})", 7);
    auto* info = OpenInfo(7);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->PressButton(2));
    Frames(1);
    EXPECT_TRUE(Shown(*info, "Waiting"));
    // A press on the waiting box is refused at the button, so no second request goes out; the
    // total of 20001 is still 1 further down.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(info->PressButton(2)) << i;
    Reply("OnOpenVideoAd", R"({"msg":1,"type":20001})");
    EXPECT_TRUE(Shown(*info, "Waiting")) << "the red packet waits now";
    EXPECT_FALSE(info->PressButton(2));
    // This is not JSON, so there is no result to read. The wait must end all the same, or the box
    // could not be pressed again.
    Reply("OnOpenLevelupRp", "<html>bad gateway</html>");
    EXPECT_EQ(Tips(), (std::vector<std::string>{"宝箱暂时打不开，请稍后再试"}));
    EXPECT_FALSE(Shown(*info, "Waiting"));
    EXPECT_EQ(Sent(20001), 1);
    EXPECT_EQ(Sent(10005), 1);
    EXPECT_FALSE(UpgradeManager::Instance().IsBeautyAwardReceived(7));
    EXPECT_TRUE(info->PressButton(2));
    // The new round begins with the video once more and does not go on from the red packet that
    // failed.
    EXPECT_EQ(Sent(20001), 2);
}

TEST_F(BeautyScreensTest, AnInfoScreenForABeautyTheTableLacksHidesItself) {
    Player(40, kThreeSteps, R"({"3":2})", 3);
    BeautyInfoUI::Open(99);
    Frames(3);
    UIBase* info = UIHelper::GetUI(UINameCode::BeautyInfoUI);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->Object().ActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "OnUIOpen; 空表; beautyId=99"));
    // The screen still exists, only inactive, so its handler can be called directly. Without a
    // beauty it must not ask for the video.
    info->OnButtonClickEvent(2);
    EXPECT_EQ(Sent(20001), 0);
}

// ---- beauties without their art ---------------------------------------------------------------

TEST_F(BeautyScreensTest, ABeautyWithoutPicturesIsLoggedByNameAndShowsThePlaceholderOnEveryScreen) {
    std::vector<BeautyTableDataItem> rows = TableManager::GetTableDict<BeautyTableDataItem>().Rows();
    for (BeautyTableDataItem& row : rows) row.Alias = row.Id == 1 ? "nobody_drew_her" : row.Alias;
    // The changed copy replaces the cached table, so this has to come before the name is read and
    // before a screen opens. Picture paths are built from Alias, and beauty 1 now has one without
    // any pictures.
    TableManager::CacheTable<BeautyTableDataItem>(std::move(rows));
    const std::string name = UpgradeManager::GetBeautyTableDataItem(1)->Name;
    // Only beauty 1 is left to meet, so every card is hers.
    nlohmann::json met = nlohmann::json::object();
    for (int id = 2; id <= 12; ++id) met[std::to_string(id)] = 1;
    Player(11, kBeforeFirstBeauty, met.dump(), 2);

    auto* pick = Open<BeautyUpgradeUI>(UINameCode::BeautyUpgradeUI);
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "the picture of \"" + name + "\" is missing"));
    pick->StartChooseCandidate(pick->Candidate(0));
    AdvanceSeconds(3.5);
    // Checked after the turn, because the placeholder sits on the face-up side and is active in
    // the hierarchy only while that side shows.
    EXPECT_TRUE(pick->Candidate(0)->Object().Find("_upGO/_iconImg/Placeholder")->ActiveInHierarchy());
    ASSERT_TRUE(pick->PressButton(2));
    Frames(3);
    UIBase* result = UIHelper::GetUI(UINameCode::BeautyUpgradeResultUI);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->FindNode("_figureRT")->Find("Placeholder")->ActiveInHierarchy());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "the animation of \"" + name + "\" cannot be shown"));
    ASSERT_TRUE(result->PressButton(BeautyUpgradeResultUI::ShowAllArg));
    Frames(3);

    // The grid is looked up and not opened by the test, since the button on the result screen has
    // already led to it.
    auto* main = dynamic_cast<BeautyMainUI*>(UIHelper::GetUI(UINameCode::BeautyMainUI));
    ASSERT_NE(main, nullptr);
    // With the take all twelve beauties are met, so the grid runs by id from 1 and she has the
    // first cell.
    UpgradeMainBeautyCell& hers = Cell(*main, 0);
    ASSERT_EQ(hers.Beauty()->Id, 1);
    EXPECT_TRUE(hers.Object().Find("_iconImg/Placeholder")->ActiveInHierarchy());
    EXPECT_EQ(hers.Object().Find("_nameTMP")->GetComponent<Engine::Label>()->Text(), name);
    hers.OnCellClicked();
    Frames(3);
    UIBase* info = UIHelper::GetUI(UINameCode::BeautyInfoUI);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->FindNode("_portraitImg")->Find("Placeholder")->ActiveInHierarchy());
    // Closed from the top down: the info screen lies over the grid, and each has its close button
    // under number 0.
    ASSERT_TRUE(info->PressButton(0));
    ASSERT_TRUE(main->PressButton(0));
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyInfoUI), nullptr);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::BeautyMainUI), nullptr);
}

} // namespace
} // namespace Quillfen::Test
