// The board screen with its real template: what the cells, the tray, the cursor and the labels
// show, the sounds of a tap, the win, and the notice of a question it cannot build.
#include "ScreensTestSupport.h"

#include "data/GlobalParamManager.h"
#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "game/StatsManager.h"
#include "engine/Platform.h"
#include "host/KoSdkMgr.h"
#include "host/RecordingHost.h"
#include "runner/BoardCommands.h"
#include "screens/GameUI.h"
#include "screens/PowerGetUI.h"
#include "storage/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/StorageManager.h"
#include "storage/StorageRecordStore.h"
#include "ui/UIKeyFocus.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace Quillfen::Test {
namespace {

// A board in one row: words[i] at column i.
QuestionMainTableDataItem Row(int id, std::vector<std::string> words, std::vector<int> answer) {
    QuestionMainTableDataItem row;
    row.Id = id;
    for (std::size_t i = 0; i < words.size(); ++i) {
        row.Posx.push_back(static_cast<int>(i));
        row.Posy.push_back(static_cast<int>(i % 2));
    }
    row.Word = StringList(words);
    row.Answer = IntList(answer);
    return row;
}

// Gives every test two small boards: level 1 with 二, 四 and 五 to fill in, level 2 with 甲. Cells and
// candidates go by the same index: CellItem(3) is the fourth cell, and CandidateItem(3) is the
// tray piece whose home is that cell, or null once the piece has been placed.
class GameUITest : public ScreensTest {
protected:
    GameUITest() {
        // The result screen's power charge runs on the timers, as after login.
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TimerManager::Init();
        TableHelper::InitTableConfigs();
        TableHelper::LoadAllTablesSync();   // the global parameters: five wrong placements
        // Caching replaces the table's rows as a whole, which is how a later test leaves level 1
        // without a question. It comes after the load, so that these small boards are the ones in
        // place.
        TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{
            Row(1, {"一", "二", "三", "四", "五"}, {1, 3, 4}), Row(2, {"甲", "乙"}, {0})});
    }
    // The answers are a JSON object from the open cell, as a string key, to the home index of the
    // candidate put there. {"1":1,"3":4} has 二 in its own cell and 五 in the cell of 四. Call it
    // before OpenBoard, so that the board opens on the saved state.
    static void StoreMission(const std::string& answers, int level = 1) {
        StorageManager::SaveInLocalFile("user1", "Question",
                                        R"({"CurrentLevel":)" + std::to_string(level) +
                                            R"(,"AlterId":0,"AnswerStateDict":)" + answers + R"(,"AlterStateDict":{}})");
    }
    GameUI* OpenBoard() { return Open<GameUI>(UINameCode::GameUI); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // after a tap that did not happen.
    static void Tap(PieceItem* piece) {
        ASSERT_NE(piece, nullptr);
        ASSERT_TRUE(piece->Object().GetComponent<Engine::Button>()->Press());
    }
    static std::string Text(const UIBase& ui, std::string_view node) {
        return ui.FindNode(node)->GetComponent<Engine::Label>()->Text();
    }
    // The visible layer of a cell: 0 plain, 1 blank, 2 right, 3 wrong.
    static int Layer(const PieceItem& piece) {
        // The first four children of a piece are its layers, in the order given above. The first
        // active one is returned, and -1 means that all four are off.
        for (int i = 0; i < 4; ++i)
            if (piece.Object().Child(i)->ActiveSelf()) return i;
        return -1;
    }
    static std::string Word(const PieceItem& piece) {
        return piece.Object().Find("_wordTMP")->GetComponent<Engine::Label>()->Text();
    }
};

TEST_F(GameUITest, ARestoredBoardShowsEachCellStateTheTrayTheCursorAndTheLabels) {
    StoreMission(R"({"1":1,"3":4})");   // 二 right in its cell, 五 wrongly in 四's cell
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Text(*ui, "_titleLevelTMP"), "第1关");
    EXPECT_EQ(Text(*ui, "_wrongCountTMP"), "错误 0/5");
    EXPECT_FALSE(ui->FindNode("_bottomWithdrawBarGO")->ActiveSelf());
    EXPECT_FALSE(ui->FindNode("_boardErrorGO")->ActiveSelf());

    const std::vector<std::pair<int, std::string>> shown = {{0, "一"}, {2, "二"}, {0, "三"}, {3, "五"}, {1, ""}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Layer(*ui->CellItem(i)), shown[i].first) << "cell " << i;
        EXPECT_EQ(Word(*ui->CellItem(i)), shown[i].second) << "cell " << i;
        // Cell (x, y) sits at (76x + 51, 80y - 693) on the board.
        EXPECT_FLOAT_EQ(ui->CellItem(i)->Object().Rect().anchoredPosition.x, 76.0f * static_cast<float>(i) + 51);
        EXPECT_FLOAT_EQ(ui->CellItem(i)->Object().Rect().anchoredPosition.y, 80.0f * static_cast<float>(i % 2) - 693);
    }
    // Only 四's own candidate is left in the tray; the other eleven slots are hidden.
    EXPECT_NE(ui->CandidateItem(3), nullptr);
    EXPECT_EQ(ui->CandidateItem(1), nullptr);
    EXPECT_EQ(ui->CandidateItem(4), nullptr);
    int shownSlots = 0;
    Engine::SceneObject* tray = ui->FindNode("_candidateContainer");
    for (std::size_t i = 0; i < tray->ChildCount(); ++i)
        shownSlots += tray->Child(i)->GetComponent<PieceItem>() && tray->Child(i)->ActiveSelf();
    EXPECT_EQ(shownSlots, 1);
    EXPECT_TRUE(tray->ActiveSelf());
    EXPECT_FALSE(ui->FindNode("_wideCandidateContainer")->ActiveSelf());

    Engine::SceneObject* cursor = ui->FindNode("_cursorRectTransform");
    EXPECT_TRUE(cursor->ActiveSelf());
    EXPECT_EQ(ui->Board().Cursor(), 4);
    EXPECT_FLOAT_EQ(cursor->Rect().anchoredPosition.x, ui->CellItem(4)->Object().Rect().anchoredPosition.x);
}

TEST_F(GameUITest, EveryBoardSitsInTheMiddleOfItsPanelWithTheCursorOnItsCell) {
    // Five columns, two; nine (the whole grid); and one cell; each on rows 0 and 1.
    TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{
        Row(1, {"一", "二", "三", "四", "五"}, {1}), Row(2, {"甲", "乙"}, {0}),
        Row(3, {"一", "二", "三", "四", "五", "六", "七", "八", "九"}, {8}), Row(4, {"甲"}, {0})});
    for (const auto& [level, cells] : std::vector<std::pair<int, std::size_t>>{{1, 5}, {2, 2}, {3, 9}, {4, 1}}) {
        SCOPED_TRACE(level);
        StoreMission("{}", level);
        MissionManager::ResetForTest();
        StorageHelper::ResetForTest();
        GameUI* ui = OpenBoard();
        ASSERT_NE(ui, nullptr);
        ASSERT_EQ(ui->Board().Cells().size(), cells);
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (std::size_t i = 0; i < ui->Board().Cells().size(); ++i) {
            const Engine::Rect r = Engine::Layout::CanvasRect(ui->CellItem(static_cast<std::int32_t>(i))->Object());
            left = std::min(left, r.x), right = std::max(right, r.x + r.w);
            bottom = std::min(bottom, r.y), top = std::max(top, r.y + r.h);
        }
        const Engine::Rect panel = Engine::Layout::CanvasRect(*ui->FindNode("BoardBg"));
        EXPECT_NEAR((left + right) / 2, panel.x + panel.w / 2, 1);
        // The grid's middle row sits a few units below the panel's, as the template lays it out.
        EXPECT_NEAR((bottom + top) / 2, panel.y + panel.h / 2, 4);
        const Engine::Rect cursor = Engine::Layout::CanvasRect(*ui->FindNode("_cursorRectTransform"));
        const Engine::Rect cell = Engine::Layout::CanvasRect(ui->CellItem(*ui->Board().Cursor())->Object());
        EXPECT_NEAR(cursor.x + cursor.w / 2, cell.x + cell.w / 2, 0.01);
        EXPECT_NEAR(cursor.y + cursor.h / 2, cell.y + cell.h / 2, 0.01);
        ui->DestroySelf();
        Frames(2);
    }
}

TEST_F(GameUITest, TheDriversDumpOfTheBoardNamesEveryCellAndSlotAsTheyStand) {
    StoreMission(R"({"1":1,"3":4})");
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    std::ostringstream out;
    Runner::BoardCommands::DumpBoard(ui, out);
    std::string tray;   // the tray's order is drawn at random: its lines are checked apart
    std::istringstream lines(out.str());
    std::string head, line, cells;
    std::getline(lines, head);
    while (std::getline(lines, line)) (line.starts_with("tray") ? tray : cells) += line + "\n";
    EXPECT_EQ(head, "board level=1 question=main:1 wrong=0 cursor=4");
    // After the index come x, y, the character and the state. A wrong cell prints the character
    // standing in it, a blank one the character that belongs there, which is why 五 appears twice.
    EXPECT_EQ(cells, "cell 0 0 0 一 fixed\ncell 1 1 1 二 right\ncell 2 2 0 三 fixed\ncell 3 3 1 五 wrong\n"
                     "cell 4 4 0 五 blank\n");
    // Each text starts with a space and ends with the newline, so it must match the whole end of a
    // line. The slot number before it is left open because the order is random.
    for (const char* slot : {" 1 二 used\n", " 3 四 shown\n", " 4 五 used\n"})
        EXPECT_NE(tray.find(slot), std::string::npos) << slot << " in\n" << tray;
    // Used candidates keep their line, so there are three lines although only one piece is still
    // shown.
    EXPECT_EQ(std::count(tray.begin(), tray.end(), '\n'), 3);

    std::ostringstream none;
    // A null screen is accepted and gives a single line, so the dump can be asked for when no
    // board is open.
    Runner::BoardCommands::DumpBoard(nullptr, none);
    EXPECT_EQ(none.str(), "board none\n");
}

// ---- decoys -----------------------------------------------------------------------------------

namespace {
// The tray slots of a board's template that show a candidate, per tray.
int ShownSlots(const UIBase& ui, std::string_view tray) {
    int shown = 0;
    Engine::SceneObject* node = ui.FindNode(tray);
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        shown += node->Child(i)->GetComponent<PieceItem>() && node->Child(i)->ActiveInHierarchy();
    return shown;
}
int DecoysShown(const GameUI& ui) {
    int n = 0;
    for (const BoardPiece& c : ui.Board().Tray()) n += c.IsDecoy && c.Shown;
    return n;
}
} // namespace

TEST_F(GameUITest, TheClassicTrayShowsNoDecoysEvenWhereTheQuestionHasThem) {
    QuestionMainTableDataItem row = Row(1, {"一", "二", "三", "四", "五"}, {1, 3, 4});
    row.Decoy = {"六", "七"};
    TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{row});
    SettingManager::Init();
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Board().Tray().size(), 3u);
    EXPECT_EQ(DecoysShown(*ui), 0);
    EXPECT_EQ(ShownSlots(*ui, "_candidateContainer"), 3);
}

TEST_F(GameUITest, WithDecoysTheTrayShowsThemAndTheWideTrayTakesOverWhereTheUsualOneHasNoRoom) {
    QuestionMainTableDataItem small = Row(1, {"一", "二", "三", "四", "五"}, {1, 3, 4});
    small.Decoy = {"六", "七"};
    // Ten blanks and four decoys: more than the usual tray's twelve slots.
    QuestionMainTableDataItem big =
        Row(2, {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸", "子"}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    big.Decoy = {"丑", "寅", "卯", "辰"};
    TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{small, big});
    SettingManager::Init();
    SettingManager::SetTrayMode(TrayMode::Decoys);
    UIKeyFocus::Install();

    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(DecoysShown(*ui), 2);
    EXPECT_EQ(ShownSlots(*ui, "_candidateContainer"), 5);
    EXPECT_FALSE(ui->FindNode("_wideCandidateContainer")->ActiveSelf());
    ui->PressButton(0);
    Frames(2);

    MissionManager::Instance().PassLevel();
    ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Board().Tray().size(), 14u);
    EXPECT_EQ(DecoysShown(*ui), 4);
    EXPECT_FALSE(ui->FindNode("_candidateContainer")->ActiveSelf());
    EXPECT_TRUE(ui->FindNode("_wideCandidateContainer")->ActiveSelf());
    EXPECT_EQ(ShownSlots(*ui, "_wideCandidateContainer"), 14);
    EXPECT_EQ(ui->TraySlotCount(), 18u);
    // Its rows hold nine slots: the number row's 9 picks the ninth, Q the tenth.
    const std::string ninth = ui->Board().Tray()[8].TargetWordStr;
    const std::int32_t cursor = *ui->Board().Cursor();
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Digit9));
    EXPECT_FALSE(ui->Board().Tray()[8].Shown);
    EXPECT_EQ(ui->Board().Cells()[cursor].FilledWordStr, ninth);
    EXPECT_EQ(ui->SlotItem(8), nullptr);
    ASSERT_NE(ui->SlotItem(9), nullptr);
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Q));
    EXPECT_EQ(ui->SlotItem(9), nullptr);
}

TEST_F(GameUITest, ASavedBoardWithADecoyInACellKeepsItsDecoysInTheClassicTray) {
    QuestionMainTableDataItem row = Row(1, {"一", "二", "三", "四", "五"}, {1, 3, 4});
    row.Decoy = {"六", "七"};
    TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{row});
    StoreMission(R"({"3":6})");   // 七, decoy 1 past the five cells, in 四's cell
    SettingManager::Init();
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Layer(*ui->CellItem(3)), 3);
    EXPECT_EQ(Word(*ui->CellItem(3)), "七");
    EXPECT_EQ(DecoysShown(*ui), 1);   // 六 in the tray, 七 in the cell
    Tap(ui->CellItem(3));               // taken back, as any wrong character
    EXPECT_EQ(DecoysShown(*ui), 2);
    EXPECT_TRUE(MissionManager::Instance().AnswerStateDict().empty());
}

TEST_F(GameUITest, ATapClicksThenSoundsRightOrWrongAndTheWrongCountShows) {
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    Tap(ui->CandidateItem(3));   // into the selected cell 1: wrong
    Frames(3);
    EXPECT_EQ(Text(*ui, "_wrongCountTMP"), "错误 1/5");
    EXPECT_EQ(Layer(*ui->CellItem(1)), 3);
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Click"), 1u);
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Wrong"), 1u);
    // A wrong placement leaves the cursor on cell 1, so this candidate lands there without the
    // cell being tapped first.
    Tap(ui->CandidateItem(1));   // the right one into the same cell: the wrong one goes back
    Frames(3);
    EXPECT_EQ(Layer(*ui->CellItem(1)), 2);
    EXPECT_NE(ui->CandidateItem(3), nullptr);
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Right"), 1u);
    // The record follows the replacement: cell 1 now holds candidate 1, not the wrong 3 from the
    // first tap.
    EXPECT_EQ(MissionManager::Instance().AnswerStateDict().at("1"), 1);
}

TEST_F(GameUITest, TheLastRightCandidateReportsTheSecondsAndPassesTheLevel) {
    // Cells 1 and 3 are already right, so 五 into cell 4 is the one move left.
    StoreMission(R"({"1":1,"3":3})");
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    // The half second checks the rounding: 42.5 is reported as 42, so the fraction is dropped.
    clock->AdvanceSeconds(42.5);
    Tap(ui->CandidateItem(4));
    Frames(3);
    EXPECT_TRUE(log.Contains(R"("mission":1,"seconds":42)")) << log.Dump();
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 2);
    // Passing a level empties the recorded answers. If they stayed, they would be applied to the
    // cells of the next board.
    EXPECT_TRUE(MissionManager::Instance().AnswerStateDict().empty());
}

// The time a level takes is game time while the board is in front: a dialog over it or a window
// out of sight stops it; the win counts it, rounded, with the level in the statistics.
TEST_F(GameUITest, TheBoardsTimeRunsOnlyWhileItIsInFrontAndTheWinCountsIt) {
    StoreMission(R"({"1":1,"3":3})");
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    StatsManager& stats = StatsManager::Instance();
    const double opened = stats.BoardSeconds(1, false);
    Frames(40, 0.5f);
    EXPECT_NEAR(stats.BoardSeconds(1, false) - opened, 20, 0.01);

    UIHelper::OpenUI(UINameCode::SettingUI);
    Frames(40, 0.5f);
    EXPECT_NEAR(stats.BoardSeconds(1, false) - opened, 20, 0.6) << "a dialog covers the board";
    UIHelper::DestroyUI(UINameCode::SettingUI);
    Frames(2);
    const double back = stats.BoardSeconds(1, false);
    Engine::Platform::SetInBackground(true);
    Frames(40, 0.5f);
    EXPECT_DOUBLE_EQ(stats.BoardSeconds(1, false), back) << "the window is out of sight";
    Engine::Platform::SetInBackground(false);
    Frames(20, 0.5f);
    EXPECT_NEAR(stats.BoardSeconds(1, false), back + 10, 0.01);

    clock->AdvanceSeconds(3600);   // the wall clock is not the board's time
    Tap(ui->CandidateItem(4));
    Frames(3);
    const std::vector<StatsWindow::Play> recent = stats.Recent();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].level, 1);
    EXPECT_NEAR(recent[0].seconds, 31, 1);
    EXPECT_EQ(stats.Data().BoardsWon, 1);
    EXPECT_DOUBLE_EQ(stats.BoardSeconds(1, false), 0) << "the clock stops with the win";
}

TEST_F(GameUITest, ABoardRestoredWithEveryBlankRightIsWonOnOpeningAndGivesWayToTheResult) {
    // Level 2 has a single open cell, index 0, so this one answer completes it before any tap.
    StoreMission(R"({"0":0})", 2);
    // Opened without keeping a pointer to the board, because the screen is already destroyed when
    // the frames below have run.
    UIHelper::OpenUI(UINameCode::GameUI);
    Frames(6);
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 3);
    EXPECT_TRUE(log.Contains("eventId=MissionFinish")) << log.Dump();
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::ResultUI));
    EXPECT_EQ(UIHelper::GetUI(UINameCode::GameUI), nullptr);   // destroyed once the result is open
    // The result names the level just won, 2, while the mission manager has already moved on to 3.
    EXPECT_EQ(Text(*UIHelper::GetUI(UINameCode::ResultUI), "_levelTMP"), "第2关");
}

// A replay: the passed level's main question, titled as a replay, without the count towards a
// swap; the current level (here on a replacement, with a placement made) waits as it was left and
// opens as it was once the board is opened without the replay.
TEST_F(GameUITest, AReplayPlaysThePassedLevelsMainQuestionAndTheCurrentLevelsBoardOpensAsItWasAfterIt) {
    TableManager::CacheTable(std::vector<QuestionAltTableDataItem>{[] {
        QuestionAltTableDataItem alt;
        alt.Id = 77;
        alt.Posx = {0, 1, 2};
        alt.Posy = {0, 0, 0};
        alt.Word = {"天", "地", "人"};
        alt.Answer = {0, 2};
        return alt;
    }()});
    StorageManager::SaveInLocalFile("user1", "Question",
                                    R"({"CurrentLevel":3,"AlterId":77,"AnswerStateDict":{"0":0},"AlterStateDict":{"77":1}})");
    GameUI::OpenReplay(2, nullptr);
    Frames(3);
    auto* ui = dynamic_cast<GameUI*>(UIHelper::GetUI(UINameCode::GameUI));
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->IsReplay());
    EXPECT_EQ(ui->Level(), 2);
    EXPECT_EQ(ui->Board().QuestionName(), "main:2");
    EXPECT_EQ(Text(*ui, "_titleLevelTMP"), "重玩 第2关");
    EXPECT_FALSE(ui->FindNode("_wrongCountTMP")->ActiveSelf());
    EXPECT_EQ(ui->Board().Cells()[0].State, PieceState::AnsBlank);
    UIHelper::DestroyUI(UINameCode::GameUI);
    Frames(1);

    GameUI* current = OpenBoard();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->IsReplay());
    EXPECT_EQ(current->Board().QuestionName(), "alt:77");
    EXPECT_EQ(current->Board().Cells()[0].State, PieceState::AnsRight);
    EXPECT_TRUE(current->FindNode("_wrongCountTMP")->ActiveSelf());
    EXPECT_EQ(Text(*current, "_titleLevelTMP"), "第3关");
}

TEST_F(GameUITest, AReplayWonGoesToTheResultAndTheWrongLimitThereOffersNoSwap) {
    StoreMission("{}", 3);
    GameUI::OpenReplay(1, nullptr);
    Frames(3);
    auto* ui = dynamic_cast<GameUI*>(UIHelper::GetUI(UINameCode::GameUI));
    ASSERT_NE(ui, nullptr);
    for (int i = 0; i < 5; ++i) {   // the wrong limit of the shipped parameters
        Tap(ui->CandidateItem(ui->Board().Cursor() == 1 ? 3 : 1));
        Frames(1);
        Tap(ui->CellItem(*ui->Board().Cursor()));
        Frames(1);
    }
    Frames(3);
    EXPECT_FALSE(UIHelper::IsUIOpen(UINameCode::QuestionReplaceUI));
    EXPECT_EQ(MissionManager::Instance().WrongPlacedNum(), 5);
    for (int blank = 0; blank < 3; ++blank) {   // each blank's own candidate, as the cursor moves on
        ASSERT_TRUE(ui->Board().Cursor());
        Tap(ui->CandidateItem(*ui->Board().Cursor()));
    }
    Frames(3);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::ResultUI)) << log.Dump();
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 3);
    EXPECT_EQ(LevelStarsManager::Instance().BestStars(1), 1);
    EXPECT_FALSE(log.Contains("eventId=MissionFinish")) << "a replay is no level's finish";
}

TEST_F(GameUITest, AMissingQuestionShowsTheNoticeAndNoCellAndTheHomeButtonLeadsHome) {
    TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{Row(5, {"一"}, {0})});   // no row for level 1
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->FindNode("_boardErrorGO")->ActiveSelf());
    EXPECT_EQ(ui->CellItem(0), nullptr);
    EXPECT_FALSE(ui->FindNode("_cursorRectTransform")->ActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "no main question for level 1")) << log.Dump();
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 1);   // nothing is won by an empty board
    // Button 0 leads home. It has to work without a board, since the notice offers no move to
    // play.
    ASSERT_TRUE(ui->PressButton(0));
    Frames(3);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::GameUI), nullptr);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::HomeUI));
}

TEST_F(GameUITest, AMissingAlternativeIsLoggedAndTheLevelsOwnQuestionIsPlayed) {
    // Written out in full because StoreMission fixes AlterId at 0. No alternative has the id 4242,
    // so the board falls back to the main question of level 2.
    StorageManager::SaveInLocalFile("user1", "Question",
                                    R"({"CurrentLevel":2,"AlterId":4242,"AnswerStateDict":{},"AlterStateDict":{}})");
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "替换表格为空; alterId = 4242")) << log.Dump();
    EXPECT_EQ(ui->Board().QuestionName(), "main:2");
    EXPECT_NE(ui->CandidateItem(0), nullptr);
}

TEST_F(GameUITest, ReplacingTheQuestionRebuildsTheSameScreenOnTheAlternativeAndClosesTheOffer) {
    TableManager::CacheTable(std::vector<QuestionAltTableDataItem>{[] {
        QuestionAltTableDataItem alt;
        alt.Id = 77;
        alt.Posx = {0, 1, 2};
        alt.Posy = {0, 0, 0};
        alt.Word = {"天", "地", "人"};
        alt.Answer = {0, 2};
        return alt;
    }()});
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    // Each round adds one wrong placement and then frees the candidate for the next round. Taking
    // it back does not lower the count, so the fifth round reaches the limit of five and brings up
    // the offer.
    for (int i = 0; i < 5; ++i) {
        Tap(ui->CandidateItem(3));   // wrong into cell 1
        Tap(ui->CellItem(1));        // and back
    }
    Frames(3);
    ASSERT_TRUE(UIHelper::IsUIOpen(UINameCode::QuestionReplaceUI));
    ASSERT_TRUE(UIHelper::GetUI(UINameCode::QuestionReplaceUI)->PressButton(1));
    Frames(3);
    // The same pointer as before: the board is rebuilt inside the open screen, so nothing holding
    // the screen has to look it up again.
    EXPECT_EQ(UIHelper::GetUI(UINameCode::GameUI), ui);
    EXPECT_EQ(UIHelper::GetUI(UINameCode::QuestionReplaceUI), nullptr);
    EXPECT_EQ(ui->Board().QuestionName(), "alt:77");
    EXPECT_EQ(Word(*ui->CellItem(1)), "地");
    EXPECT_EQ(ui->CellItem(3), nullptr);   // the longer board's extra cells are hidden
    EXPECT_FALSE(ui->FindNode("_chessPieceContainer")->Child(3)->ActiveSelf());
}

// The key of the number row (slots 0 to 5) or of the row from Q (6 to 11) for the tray slot of
// the candidate whose home is cell `home`.
Engine::Key TrayKeyOf(const GameUI& ui, int home) {
    const std::vector<BoardPiece>& tray = ui.Board().Tray();
    // The tray order is random, so the slot is searched for. Slot 2 gives Digit1 + 2 and slot 7
    // gives Q + 1, which relies on Engine::Key numbering each row's keys consecutively in keyboard
    // order. Used candidates stay in Tray(), so a slot keeps its key for as long as the board
    // stands.
    for (std::size_t k = 0; k < tray.size(); ++k)
        if (tray[k].TargetIndex == home)
            return static_cast<Engine::Key>(k < 6 ? static_cast<int>(Engine::Key::Digit1) + static_cast<int>(k)
                                                  : static_cast<int>(Engine::Key::Q) + static_cast<int>(k - 6));
    // This only records the failure. The function still has to return some key, so the caller goes
    // on with Return.
    ADD_FAILURE() << "no candidate of cell " << home;
    return Engine::Key::Return;
}

std::string FocusedName() {
    const Engine::Button* b = UIKeyFocus::Focused();
    return b ? b->Object().Name() : "none";
}

// A key press returns true when the screen has taken the key, even if there was nothing to do. The
// test therefore checks the cells, the cursor and the sounds besides the return value.
TEST_F(GameUITest, TrayKeysPutTheirSlotsCandidateInBackSpaceTakesAWrongOneBackAndArrowsMoveTheCursor) {
    UIKeyFocus::Install();
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->Board().Cursor(), 1);
    EXPECT_TRUE(Engine::Keyboard::Press(TrayKeyOf(*ui, 3)));   // 四 into cell 1: wrong
    Frames(1);
    EXPECT_EQ(Layer(*ui->CellItem(1)), 3);
    EXPECT_EQ(Text(*ui, "_wrongCountTMP"), "错误 1/5");
    EXPECT_EQ(ui->CandidateItem(3), nullptr);
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::BackSpace));
    EXPECT_EQ(Layer(*ui->CellItem(1)), 1);
    EXPECT_NE(ui->CandidateItem(3), nullptr);
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::BackSpace)) << "a blank cell: taken, and nothing happens";
    Frames(1);
    // One click for placing 四 and one for taking it back. The BackSpace on the blank cell adds
    // none.
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Click"), 2u) << "as two taps";

    // Three candidates: the fourth key of the number row and the row from Q have no slot to pick.
    for (Engine::Key empty : {Engine::Key::Digit4, Engine::Key::Digit0, Engine::Key::Q, Engine::Key::P}) {
        EXPECT_TRUE(Engine::Keyboard::Press(empty));
        EXPECT_EQ(Layer(*ui->CellItem(1)), 1) << Engine::Keyboard::Name(empty);
    }
    Frames(1);
    EXPECT_EQ(audio->PlayCount(Engine::AudioChannel::Sound, "Audios/Click"), 2u);

    EXPECT_TRUE(Engine::Keyboard::Press(TrayKeyOf(*ui, 1)));   // 二 rightly: the cursor goes on to cell 3
    EXPECT_EQ(Layer(*ui->CellItem(1)), 2);
    EXPECT_EQ(ui->Board().Cursor(), 3);
    EXPECT_TRUE(Engine::Keyboard::Press(TrayKeyOf(*ui, 1))) << "a used candidate's key does nothing";
    EXPECT_EQ(ui->Board().Cursor(), 3);
    // Cell 3 at (3,1), cell 4 at (4,0): right goes down to it, and left comes back; up finds nothing.
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Right));
    EXPECT_EQ(ui->Board().Cursor(), 4);
    // The visible marker is checked besides the board's own cursor, as the two are separate state
    // and must move together.
    Engine::SceneObject* marker = ui->FindNode("_cursorRectTransform");
    EXPECT_FLOAT_EQ(marker->Rect().anchoredPosition.x, ui->CellItem(4)->Object().Rect().anchoredPosition.x);
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Left));
    EXPECT_EQ(ui->Board().Cursor(), 3);
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Up));
    EXPECT_EQ(ui->Board().Cursor(), 3);
    EXPECT_EQ(FocusedName(), "none") << "the board's own keys leave the buttons alone";
}

TEST_F(GameUITest, TabGoesRoundTheOpenCellsThenTheButtonsAndReturnPressesTheFocusedOne) {
    UIKeyFocus::Install();
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    // The cursor and the focused button after each Tab, starting from cell 1. While the focus runs
    // through the three buttons the cursor stays at 4; the sixth Tab drops the focus and wraps to
    // the first open cell.
    const std::vector<std::pair<std::optional<std::int32_t>, std::string>> steps = {
        {3, "none"}, {4, "none"}, {4, "HomeButton"}, {4, "HelpButton"}, {4, "HintButton"}, {1, "none"},
    };
    for (const auto& [cursor, focused] : steps) {
        EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Tab));
        EXPECT_EQ(ui->Board().Cursor(), cursor);
        EXPECT_EQ(FocusedName(), focused);
    }
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::ShiftTab));
    EXPECT_EQ(FocusedName(), "HintButton") << "before the first open cell come the buttons";
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::ShiftTab));
    EXPECT_EQ(FocusedName(), "HelpButton");
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::ShiftTab));
    EXPECT_EQ(FocusedName(), "HomeButton");
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::ShiftTab));
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_EQ(ui->Board().Cursor(), 4) << "Shift+Tab comes in at the last open cell";

    // With a button focused the tray keys still play; Return presses the button, not the cell.
    Engine::Keyboard::Press(Engine::Key::Tab);   // from the last open cell on to the buttons
    ASSERT_EQ(FocusedName(), "HomeButton");
    // With a button focused, the arrow keys move between the buttons instead of moving the cursor.
    Engine::Keyboard::Press(Engine::Key::Right);
    ASSERT_EQ(FocusedName(), "HelpButton");
    EXPECT_TRUE(Engine::Keyboard::Press(TrayKeyOf(*ui, 4)));
    EXPECT_EQ(Layer(*ui->CellItem(4)), 2);
    // Placing 五 has not taken the focus from the help button, so Return opens the help.
    EXPECT_TRUE(Engine::Keyboard::Press(Engine::Key::Return));
    Frames(3);
    ASSERT_TRUE(UIHelper::IsUIOpen(UINameCode::GameHelpUI));
    // The help is in front now: the board's keys do not reach the board.
    const std::optional<std::int32_t> cursor = ui->Board().Cursor();
    // This is the right candidate for the cursor's cell. If the key reached the board the cell
    // would turn right, layer 2, so finding it still on layer 1 shows that it did not.
    Engine::Keyboard::Press(TrayKeyOf(*ui, *cursor));
    Engine::Keyboard::Press(Engine::Key::Tab);
    EXPECT_EQ(Layer(*ui->CellItem(*cursor)), 1);
    EXPECT_EQ(ui->Board().Cursor(), cursor);
    EXPECT_EQ(UIKeyFocus::TopScreen(), UIHelper::GetUI(UINameCode::GameHelpUI));
    // The same Tab was taken by the help screen, which moved the focus to its own button.
    EXPECT_EQ(FocusedName(), "CloseButton");
}

// ---- the hint ---------------------------------------------------------------------------------

// The shipped global parameters: a hint costs 3 power, a level 3 as well (charged on the win).
class HintTest : public GameUITest {
protected:
    // Writes the save file only. Once PowerManager has read its data, a new amount needs
    // PowerManager::ResetForTest before it counts. The recovery time is set to now, so that no
    // recovery is due and the amounts stay exact.
    void Power(int num) const {
        StorageManager::SaveInLocalFile("user1", "Power", "{\"Num\":" + std::to_string(num) +
                                                              ",\"LastRecoveryTicks\":" + std::to_string(clock->NowTicks()) + "}");
    }
    static int Num() { return PowerManager::Instance().Data().Num; }
    static const std::map<std::string, std::int32_t>& Answers() { return MissionManager::Instance().AnswerStateDict(); }
};

struct HintChargeCase {
    const char* name;
    int power;
    bool host;            // a host attached: the video waits for its reply
    // Null sends no reply at all, which without a host is the normal course and with one leaves
    // the video pending.
    const char* reply;    // the host's reply to the video request, if any
    // The amount after the press and any reply. The level's own cost is not in it, because one
    // reveal does not win this board.
    int powerAfter;
    bool videoAsked;
    bool revealed;        // the cursor cell right, and recorded
    friend void PrintTo(const HintChargeCase& c, std::ostream* os) { *os << c.name; }
};

class HintChargeTest : public HintTest, public ::testing::WithParamInterface<HintChargeCase> {};

// Presses the hint button once, plays the host's reply if the case has one, and then compares the
// power, the request in the log, the cell and the recorded answer. The two ways of paying exclude
// each other: a case that asks for a video keeps its power.
TEST_P(HintChargeTest, IsPaidInPowerOrByAVideoAndNeverTwice) {
    const HintChargeCase& c = GetParam();
    KoSdkMgr::Install();
    auto host = std::make_shared<RecordingHost>();
    // Without a host nobody can answer the request, and the reveal then comes at once: the case
    // with 5 power and no host is revealed without a reply.
    if (c.host) KoSdkMgr::AttachHost(host);
    Power(c.power);
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    // Read before the press, because a right character moves the cursor on to another cell.
    const std::int32_t cell = *ui->Board().Cursor();
    ASSERT_TRUE(ui->PressButton(3));
    Frames(1);
    if (c.reply) {
        Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenVideoAd", c.reply);
        Frames(2);
        // The first reply has used up the request. Were the second accepted as well, another cell
        // would be filled and the count of answers below would be 2.
        Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenVideoAd", c.reply);   // no second reveal
        Frames(2);
    }
    EXPECT_EQ(Num(), c.powerAfter);
    EXPECT_EQ(log.Contains("type=20001"), c.videoAsked) << log.Dump();
    EXPECT_EQ(ui->Board().Cells()[cell].State == PieceState::AnsRight, c.revealed);
    EXPECT_EQ(Answers().size(), c.revealed ? 1u : 0u);
    if (c.revealed) {
        EXPECT_EQ(Answers().at(std::to_string(cell)), cell);
    }
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "")) << log.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HintChargeTest,
    ::testing::Values(
        HintChargeCase{"PowerForTheHintAndTheLevel", 6, false, nullptr, 3, false, true},
        HintChargeCase{"PlentyOfPower", 30, true, nullptr, 27, false, true},
        // 5 pays the hint but would leave the level, charged on the win, unpaid: a video instead.
        HintChargeCase{"PowerShortOfHintAndLevelWithoutAHost", 5, false, nullptr, 5, true, true},
        HintChargeCase{"NoPowerWithAHostThatShowsTheVideo", 0, true, R"({"msg":1,"type":20001})", 0, true, true},
        HintChargeCase{"AFailedVideoRevealsNothing", 0, true, R"({"msg":-1,"type":20001})", 0, true, false},
        HintChargeCase{"AVideoNotAnsweredYet", 2, true, nullptr, 2, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HintTest, WhileItsVideoWaitsTheHintButtonShowsItAndASilentHostEndsItWithATip) {
    KoSdkMgr::Install();
    auto host = std::make_shared<RecordingHost>();
    KoSdkMgr::AttachHost(host);
    Power(0);
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    Engine::SceneObject* waiting = ui->FindNode("HintButton/Waiting");
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(ui->PressButton(3));
    Frames(1);
    EXPECT_TRUE(waiting->ActiveSelf());
    EXPECT_FALSE(ui->PressButton(3));
    ui->TakeHint();   // a key or a second route to it: still no second video
    EXPECT_EQ(log.Count("CallJavaStaticMethod; type=20001"), 1u);
    AdvanceSeconds(KoSdkMgr::AnswerWaitSeconds + 0.5);
    EXPECT_EQ(Tips(), std::vector<std::string>{"视频暂时无法播放，请稍后再试"});
    EXPECT_FALSE(waiting->ActiveSelf());
    EXPECT_TRUE(ui->PressButton(3));
    EXPECT_EQ(log.Count("CallJavaStaticMethod; type=20001"), 2u);
}

// Two videos waiting at once, the hint's and the power dialog's: each answer pays its own.
TEST_F(HintTest, AHintVideoAndAPowerVideoWaitingAtOnceEachGetTheirOwnReward) {
    KoSdkMgr::Install();
    auto host = std::make_shared<RecordingHost>();
    KoSdkMgr::AttachHost(host);
    Power(2);
    GameUI* ui = OpenBoard();
    ASSERT_NE(ui, nullptr);
    const std::int32_t cell = *ui->Board().Cursor();
    ASSERT_TRUE(ui->PressButton(3));
    auto* power = Open<PowerGetUI>(UINameCode::PowerGetUI);
    ASSERT_NE(power, nullptr);
    ASSERT_TRUE(power->PressButton(1));
    EXPECT_EQ(KoSdkMgr::WaitingCount(HostRequestType::VideoAd), 2u);
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenVideoAd", R"({"msg":1,"type":20001})");
    Engine::Engine::Instance().SendMessage("KoSdkMgr", "OnOpenVideoAd", R"({"msg":1,"type":20001})");
    AdvanceSeconds(2);   // the power icons land
    EXPECT_EQ(ui->Board().Cells()[cell].State, PieceState::AnsRight) << "the hint's video";
    EXPECT_EQ(Num(), 2 + GlobalParamManager::Instance().PowerVideoNum()) << "the power's video";
    EXPECT_FALSE(KoSdkMgr::IsWaiting(HostRequestType::VideoAd));
}

struct PaymentCase {
    bool canReveal;
    std::int32_t power, cost, levelCost;
    GameUI::HintPayment payment;
};

TEST(HintPaymentTest, PowerPaysWhenItCoversTheHintBesideTheLevelElseAVideoAndNothingWithoutAReveal) {
    using P = GameUI::HintPayment;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Power pays from exactly the sum upwards: 6 covers 3 + 3 and 5 does not, while 3 is enough
    // when the level costs nothing. In the last row a 32-bit sum of kMax and 3 would overflow, and
    // a wrapped negative result would look affordable.
    const PaymentCase cases[] = {
        {false, 99, 3, 3, P::Nothing}, {true, 6, 3, 3, P::Power},      {true, 5, 3, 3, P::Video},
        {true, 3, 3, 0, P::Power},     {true, 3, 3, -4, P::Power},     {true, 0, 1, 0, P::Video},
        {true, kMax, kMax, 3, P::Video},   // no overflow of the sum
    };
    for (const PaymentCase& c : cases)
        EXPECT_EQ(GameUI::HintPaymentFor(c.canReveal, c.power, c.cost, c.levelCost), c.payment)
            << c.canReveal << " " << c.power << " " << c.cost << " " << c.levelCost;
}

// The hint's own cost counts if it is at least 1, otherwise the level's cost, and at the very
// least 1. With 0 and 4 the hint costs 4; with -2 and 0 it costs 1.
TEST_F(HintTest, AHintCostBelowOneInTheTableCostsWhatALevelDoesAndNeverNothing) {
    GlobalParamManager& params = GlobalParamManager::Instance();
    EXPECT_EQ(GameUI::HintCost(), 3);
    params.SetGameHintPowerNum(0);
    params.SetPowerConsumeNumStage(4);
    EXPECT_EQ(GameUI::HintCost(), 4);
    params.SetGameHintPowerNum(-2);
    params.SetPowerConsumeNumStage(0);
    EXPECT_EQ(GameUI::HintCost(), 1);
}

TEST_F(HintTest, EachPressPaysForOneRevealAndTheLastOneWinsTheLevel) {
    Power(12);
    GameUI* ui = OpenBoard();
    std::vector<int> power;
    for (int press = 0; press < 3; ++press) {
        if (press == 2) {
            EXPECT_EQ(Answers(), (std::map<std::string, std::int32_t>{{"1", 1}, {"3", 3}}));
        }
        ASSERT_TRUE(ui->PressButton(3));
        power.push_back(Num());
    }
    // The third reveal wins the level, whose own cost is charged with the pass, in that press.
    EXPECT_EQ(power, (std::vector<int>{9, 6, 0}));
    Frames(5);
    EXPECT_TRUE(UIHelper::IsUIOpen(UINameCode::ResultUI));
    EXPECT_EQ(Num(), 0) << "charged once";
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 2);
}

TEST_F(HintTest, WithNothingToRevealAPressChargesNothingAndAsksForNoVideo) {
    TableManager::CacheTable(std::vector<QuestionMainTableDataItem>{Row(5, {"一"}, {0})});   // no board for level 1
    Power(30);
    GameUI* ui = OpenBoard();
    ASSERT_TRUE(ui->PressButton(3));
    Power(0);
    // Drops the amount already read, so that the saved 0 takes effect. The second press then has
    // no power to pay with, the situation in which a video would otherwise be asked for.
    PowerManager::ResetForTest();
    ASSERT_TRUE(ui->PressButton(3));
    Frames(2);
    EXPECT_EQ(Num(), 0);
    EXPECT_FALSE(log.Contains("type=20001"));
    EXPECT_TRUE(log.Contains("ZZ[GameUI]: hint: no open cell under the cursor, nothing charged"));
}

TEST_F(HintTest, TheButtonShowsTheHintsCostAndWrongCellsGetTheirRightCharacter) {
    StoreMission(R"({"3":4})");   // 五 wrongly in 四's cell
    Power(30);
    GameUI* ui = OpenBoard();
    EXPECT_EQ(Text(*ui, "_hintCostTMP"), "<sprite=power>3");
    // Selects cell 1 explicitly, so that the first hint is known to reveal 二.
    Tap(ui->CellItem(1));   // 二's blank; then the hint
    ASSERT_TRUE(ui->PressButton(3));
    // The cursor moves on to 五's blank after 二; its candidate sits wrongly in 四's cell.
    ASSERT_EQ(ui->Board().Cursor(), 4);
    ASSERT_TRUE(ui->PressButton(3));
    EXPECT_EQ(ui->Board().Cells()[4].State, PieceState::AnsRight);
    // The only 五 is in cell 3, so the hint has to free that cell before it can fill cell 4.
    EXPECT_EQ(ui->Board().Cells()[3].State, PieceState::AnsBlank) << "taken back from the wrong cell";
    EXPECT_NE(ui->CandidateItem(3), nullptr);
    // The entry for cell 3 goes together with the piece. If it stayed, a restored board would show
    // 五 in two cells.
    EXPECT_EQ(Answers(), (std::map<std::string, std::int32_t>{{"1", 1}, {"4", 4}}));
    // Two hints at 3 each: 30 - 6. Cell 3 is open again, so the level is not won and its cost is
    // not charged.
    EXPECT_EQ(Num(), 24);
}

} // namespace
} // namespace Quillfen::Test
