/*
 * Pins what MissionManager keeps about the player's boards and when it saves it. The current
 * level, one replay and one daily board lie side by side in the Question record, with answers,
 * wrong and hint counts and a tray order of their own; the accessors answer for the board in play.
 * Placements, swaps and passes reach the local file at once, so the tests read that file or start
 * again to see what was kept. Stored records are written before the first Instance() call, while
 * question tables may be loaded later.
 */
#include "game/MissionManager.h"

#include "engine/Random.h"
#include "foundation/EventManager.h"
#include "game/GameTestSupport.h"
#include "host/UserManager.h"
#include "storage/StorageHelper.h"

#include <functional>
#include <set>
#include <string>

using namespace Quillfen;

namespace {

// How a record written now ends: the keys added after the first four, at their defaults.
const std::string kLaterKeysAtDefaults = R"(,"WrongPlacedNum":0,"HintUsedNum":0,"ReplayLevel":0,)"
                                         R"("ReplayAnswerStateDict":{},"ReplayWrongPlacedNum":0,"ReplayHintUsedNum":0,)"
                                         R"("TrayOrder":[],"ReplayTrayOrder":[],"DailyBoardDate":"","DailyAnswerStateDict":{},)"
                                         R"("DailyWrongPlacedNum":0,"DailyHintUsedNum":0,"DailyTrayOrder":[]})";

class MissionManagerTest : public Test::GameTest {
protected:
    // A new start of the game on this device: the memory goes, the local files stay.
    static MissionManager& Restart() {
        // The storage helper is reset together with the manager, so that the next Instance()
        // starts from the local file and not from a copy still held in memory.
        MissionManager::ResetForTest();
        StorageHelper::ResetForTest();
        return MissionManager::Instance();
    }
};

// Hands out the given values in turn, then 0.5.
class ScriptedRandom : public Engine::RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> values) : _values(std::move(values)) {}
    // Falling back to 0.5 does not move _next, so drawn() counts scripted values alone and stops
    // at their number.
    float Value() override { return _next < _values.size() ? _values[_next++] : 0.5f; }
    // The smallest value, to keep a draw by range repeatable.
    int Range(int min, int) override { return min; }
    std::size_t drawn() const { return _next; }

private:
    std::vector<float> _values;
    std::size_t _next = 0;
};

} // namespace

TEST_F(MissionManagerTest, ANewPlayerGetsLevelOneWithEmptyMapsSavedAtOnce) {
    auto& m = MissionManager::Instance();
    EXPECT_EQ(m.CurrentLevel(), 1);
    EXPECT_EQ(m.AlterId(), 0);
    EXPECT_TRUE(m.AnswerStateDict().empty());
    EXPECT_TRUE(m.AlterStateDict().empty());
    // Compared as text, so the order of the keys and their defaults are pinned as well. A key
    // added to the record has to be added to kLaterKeysAtDefaults too.
    EXPECT_EQ(MissionFile(), R"({"CurrentLevel":1,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{})" + kLaterKeysAtDefaults);
    // A new record is saved while it is being made, before the player has done anything.
    EXPECT_EQ(cloud->UploadCount(), 1);
}

TEST_F(MissionManagerTest, AStoredRecordIsTakenAsItWas) {
    StoreMissionRecord(R"({"CurrentLevel":7,"AlterId":3,"AnswerStateDict":{"2":5},"AlterStateDict":{"3":1}})");
    auto& m = MissionManager::Instance();
    EXPECT_EQ(m.CurrentLevel(), 7);
    EXPECT_EQ(m.AlterId(), 3);
    EXPECT_EQ(m.AnswerStateDict().at("2"), 5);
    EXPECT_EQ(m.AlterStateDict().at("3"), 1);
    // Loading a stored record saves nothing. The four-key text stays in the file until the next
    // change.
    EXPECT_EQ(cloud->UploadCount(), 0);
}

// Another id from the host: that player's record, or level one for a player without one; the
// first player's record stays his own.
TEST_F(MissionManagerTest, AnotherPlayerTakesHisOwnRecordOrStartsAtLevelOne) {
    StoreMissionRecord(R"({"CurrentLevel":7,"AlterId":3,"AnswerStateDict":{"2":5},"AlterStateDict":{"3":1}})");
    StorageManager::SaveInLocalFile("p3", "Question", R"({"CurrentLevel":4,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})");
    auto& m = MissionManager::Instance();
    ASSERT_EQ(m.CurrentLevel(), 7);

    // The same manager object switches players, so m stays in use and now shows the record of p2.
    UserManager::SetUserID(std::string("p2"));
    EXPECT_EQ(m.CurrentLevel(), 1);
    EXPECT_TRUE(m.AnswerStateDict().empty());
    EXPECT_EQ(StorageManager::LoadFromLocalFile("p2", "Question"),
              R"({"CurrentLevel":1,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{})" + kLaterKeysAtDefaults);

    UserManager::SetUserID(std::string("p3"));
    EXPECT_EQ(m.CurrentLevel(), 4);
    // Still the four keys it was stored with: the switch does not rewrite the record of the player
    // who leaves.
    EXPECT_EQ(MissionFile(), R"({"CurrentLevel":7,"AlterId":3,"AnswerStateDict":{"2":5},"AlterStateDict":{"3":1}})");
}

TEST_F(MissionManagerTest, ARecordWithALevelBelowOneReadsAsLevelOneWithAWarningNamingTheKey) {
    // Levels start at 1, so 0 is out of range. It is read as 1, and the log names the key so that
    // the bad record can be traced.
    StoreMissionRecord(R"({"CurrentLevel":0,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})");
    EXPECT_EQ(MissionManager::Instance().CurrentLevel(), 1);
    EXPECT_TRUE(log.Contains("CurrentLevel"));
}

namespace {
// One action on a new player's empty board and the whole map it must leave. The map's key is the
// cell and its value the candidate: PutDownPiece(5, 3) puts candidate 5 into cell 3 and leaves 5
// under the key "3".
struct AnswerCase {
    std::string name;
    std::function<void(MissionManager&)> act;
    std::map<std::string, std::int32_t> answers;
};
class AnswerStateTest : public MissionManagerTest, public ::testing::WithParamInterface<AnswerCase> {};
} // namespace

// The map is compared twice, in memory and after a restart, so a change that was shown but not
// saved fails the second check.
TEST_P(AnswerStateTest, EveryPlacementAndRemovalIsSavedAtOnce) {
    auto& m = MissionManager::Instance();
    // Read after the manager is made, since making a new player's record uploads too.
    const int uploads = cloud->UploadCount();
    GetParam().act(m);
    EXPECT_EQ(m.AnswerStateDict(), GetParam().answers);
    // The cases make one to three calls, so the check asks for more uploads without fixing their
    // number.
    EXPECT_GT(cloud->UploadCount(), uploads);
    EXPECT_EQ(Restart().AnswerStateDict(), GetParam().answers);
}

// A cell holds one piece: the second one put into cell 3 replaces the first, 7 for 5. Picking up
// from an empty cell leaves the map as it was but is saved all the same.
INSTANTIATE_TEST_SUITE_P(Cases, AnswerStateTest, ::testing::Values(
    AnswerCase{"PutDown", [](MissionManager& m) { m.PutDownPiece(5, 3); }, {{"3", 5}}},
    AnswerCase{"SecondPutDownReplacesTheFirst", [](MissionManager& m) { m.PutDownPiece(5, 3); m.PutDownPiece(7, 3); }, {{"3", 7}}},
    AnswerCase{"PickUpRemoves", [](MissionManager& m) { m.PutDownPiece(5, 3); m.PutDownPiece(4, 4); m.PickUpPiece(3); }, {{"4", 4}}},
    AnswerCase{"PickUpOfAnEmptyCellStillSaves", [](MissionManager& m) { m.PickUpPiece(9); }, {}}),
    [](const auto& test) { return test.param.name; });

TEST_F(MissionManagerTest, ACandidateIsFilledOnlyWhenItSitsInItsOwnCell) {
    auto& m = MissionManager::Instance();
    // Cell 2 is occupied now, but not by its own piece.
    m.PutDownPiece(4, 2);
    EXPECT_FALSE(m.IsCandidateFilled(4));
    m.PutDownPiece(4, 4);
    EXPECT_TRUE(m.IsCandidateFilled(4));
    // Candidate 4 lies in cells 2 and 4 at this point. That fills its own cell but not the one of
    // candidate 2.
    EXPECT_FALSE(m.IsCandidateFilled(2));
}

namespace {
// The expected id is (level - 1) % questions + 1, as the ids run from 1. With 30 rows level 31
// gives 30 % 30 + 1 = 1 and level 60 gives 29 + 1 = 30; with a single row the remainder is 0, so
// level 5 gives 1.
struct LevelCase {
    int questions, level, id;
};
class LevelQuestionTest : public MissionManagerTest, public ::testing::WithParamInterface<LevelCase> {};
} // namespace

TEST_P(LevelQuestionTest, LevelsCycleThroughTheMainQuestions) {
    SomeMainQuestions(GetParam().questions);
    const QuestionMainTableDataItem* q = MissionManager::Instance().GetMainQuestionTableDataItemByLevel(GetParam().level);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Id, GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelQuestionTest, ::testing::Values(
    LevelCase{30, 1, 1}, LevelCase{30, 30, 30}, LevelCase{30, 31, 1}, LevelCase{30, 60, 30}, LevelCase{1, 5, 1}));

TEST_F(MissionManagerTest, WithoutMainQuestionsALevelHasNoQuestionInsteadOfDividingByZero) {
    auto& m = MissionManager::Instance();
    EXPECT_EQ(m.MaxQuestionCount(), 0);
    EXPECT_EQ(m.GetMainQuestionTableDataItemByLevel(3), nullptr);
    SomeMainQuestions(2);   // loaded later: counted then
    EXPECT_EQ(m.MaxQuestionCount(), 2);
    // (3 - 1) % 2 = 0, the first row. The count of 0 read earlier must not have been remembered.
    EXPECT_EQ(m.GetMainQuestionTableDataItemByLevel(3)->Id, 1);
}

TEST_F(MissionManagerTest, ReplacementsDrawEveryAlternativeOnceThenStartANewCycle) {
    SomeAltQuestions({11, 12, 13});
    auto& m = MissionManager::Instance();
    std::set<int> drawn;
    for (int i = 0; i < 3; ++i) {
        // A piece is put down so that the empty map below shows the swap clearing it, not a board
        // that was empty anyway.
        m.PutDownPiece(0, 0);
        EXPECT_TRUE(m.ResetToAlterQuestion());
        EXPECT_TRUE(m.AnswerStateDict().empty());
        drawn.insert(m.AlterId());
        // A drawn row is marked here with 1; the marks keep it from coming twice in one cycle.
        EXPECT_EQ(m.AlterStateDict().at(std::to_string(m.AlterId())), 1);
    }
    EXPECT_EQ(drawn, (std::set<int>{11, 12, 13}));
    // The number logged is what was left before the draw: 3, 2 and 1 for the three draws.
    EXPECT_EQ(log.Count("[ResetToAlterQuestion] 剩余可用3"), 1u);
    EXPECT_EQ(log.Count("[ResetToAlterQuestion] 剩余可用1"), 1u);
    EXPECT_FALSE(log.Contains("抽光了"));

    // The fourth draw finds 0 left. It drops the old marks and draws from the full set again,
    // which leaves the new row as the one mark.
    EXPECT_TRUE(m.ResetToAlterQuestion());
    EXPECT_TRUE(log.Contains("[ResetToAlterQuestion] 剩余可用0"));
    EXPECT_TRUE(log.Contains("[ResetToAlterQuestion] 抽光了"));
    EXPECT_EQ(m.AlterStateDict().size(), 1u);
    EXPECT_EQ(Restart().AlterId(), m.AlterId());
}

TEST_F(MissionManagerTest, TheDrawTakesTheRowWithTheLargestNumberAmongThoseNotYetDrawn) {
    SomeAltQuestions({11, 12, 13});
    // Row 12 is marked as drawn, which leaves 11 and 13.
    StoreMissionRecord(R"({"CurrentLevel":2,"AlterId":12,"AnswerStateDict":{},"AlterStateDict":{"12":1}})");
    // Row 11 gets 0.2 and row 13 gets 0.9, so 13 wins. Were 12 still in the draw, it would take
    // the 0.9 and win instead.
    auto random = std::make_shared<ScriptedRandom>(std::vector<float>{0.2f, 0.9f});
    Engine::Random::Install(random);
    auto& m = MissionManager::Instance();
    m.ResetToAlterQuestion();
    EXPECT_EQ(m.AlterId(), 13);
    EXPECT_EQ(random->drawn(), 2u);   // one number per row left
}

TEST_F(MissionManagerTest, AReplacementCrossesAsManyIdiomsAsTheBoardItReplaces) {
    // The match goes by the number of idioms, so one idiom can be repeated to make up the list.
    // Being generic, the helper serves main and alternative rows alike, and it changes its own
    // copy of the row.
    auto crossing = [](auto row, int idioms) {
        row.Idiom = StringList(std::vector<std::string>(static_cast<std::size_t>(idioms), "一二三四"));
        return row;
    };
    MainQuestions({crossing(Quillfen::Test::Question<QuestionMainTableDataItem>(1, {"一"}, {0}), 2),
                   crossing(Quillfen::Test::Question<QuestionMainTableDataItem>(2, {"一"}, {0}), 3),
                   crossing(Quillfen::Test::Question<QuestionMainTableDataItem>(3, {"一"}, {0}), 4)});
    AltQuestions({crossing(Quillfen::Test::Question<QuestionAltTableDataItem>(11, {"一"}, {0}), 2),
                  crossing(Quillfen::Test::Question<QuestionAltTableDataItem>(12, {"一"}, {0}), 3),
                  crossing(Quillfen::Test::Question<QuestionAltTableDataItem>(13, {"一"}, {0}), 3)});
    // Level 2 is main row 2 with three idioms, so alternatives 12 and 13 match and 11 does not.
    StoreMissionRecord(R"({"CurrentLevel":2,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})");
    auto& m = MissionManager::Instance();
    std::set<int> drawn;
    // Four draws from two rows run through the pool and into a second cycle, where the restriction
    // must still hold.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(m.ResetToAlterQuestion());
        drawn.insert(m.AlterId());
    }
    EXPECT_EQ(drawn, (std::set<int>{12, 13}));   // the two-idiom board never replaces a three-idiom one
    // The four draws log 2, 1, 0 and 1. The third starts a new cycle and leaves one mark behind,
    // so 2 is seen a single time.
    EXPECT_EQ(log.Count("[ResetToAlterQuestion] 剩余可用2"), 1u);

    // A band the alternative table lacks falls back to every alternative.
    m.PassLevel();
    // Level 3 has four idioms and no alternative has as many. The pass also cleared the draw
    // marks, so three draws reach all three rows.
    drawn.clear();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m.ResetToAlterQuestion());
        drawn.insert(m.AlterId());
    }
    EXPECT_EQ(drawn, (std::set<int>{11, 12, 13}));
}

TEST_F(MissionManagerTest, WithNoAlternativesTheBoardInPlayStaysWhole) {
    SomeMainQuestions(3);
    StoreMissionRecord(R"({"CurrentLevel":2,"AlterId":0,"AnswerStateDict":{"1":1},"AlterStateDict":{}})");
    auto& m = MissionManager::Instance();
    // A copy from before the refused swaps. A swap must find a row before it clears anything, or
    // the piece in cell 1 would be lost with no new board to show for it.
    const MissionStoData before = m.Data();
    EXPECT_FALSE(m.ResetToAlterQuestion());   // table not loaded
    AltQuestions({});
    EXPECT_FALSE(m.ResetToAlterQuestion());   // table empty
    EXPECT_EQ(m.Data(), before);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "no alternative question to draw"));
}

TEST_F(MissionManagerTest, PassingALevelClearsEverythingOfTheBoardEvenMidCycle) {
    SomeAltQuestions({11, 12, 13});
    auto& m = MissionManager::Instance();
    // One of the three rows is marked here, so the cycle is still open when the level is passed.
    m.ResetToAlterQuestion();
    m.PutDownPiece(2, 0);
    m.PassLevel();
    EXPECT_EQ(m.CurrentLevel(), 2);
    EXPECT_EQ(m.AlterId(), 0);
    EXPECT_TRUE(m.AnswerStateDict().empty());
    // The draw marks go with the board, so the next level may draw the same rows again.
    EXPECT_TRUE(m.AlterStateDict().empty());
    EXPECT_EQ(MissionFile(), R"({"CurrentLevel":2,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{})" + kLaterKeysAtDefaults);
}

TEST_F(MissionManagerTest, ACloudRecordReplacesTheLiveOneAndIsSaved) {
    auto& m = MissionManager::Instance();
    // This piece must be gone after the download: the cloud's record takes the place of the live
    // one and is not merged with it.
    m.PutDownPiece(1, 1);
    const std::string cloudRecord = R"({"CurrentLevel":9,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})";
    // The envelope maps a record's name to its text, so the record goes in as a string, not as an
    // object.
    nlohmann::ordered_json envelope = {{"Question", cloudRecord}};
    StorageHelper::UpdateServerStorageData(envelope.dump());
    EXPECT_EQ(m.CurrentLevel(), 9);
    // Saved as the record is written now: the keys added later at their defaults.
    EXPECT_EQ(MissionFile(), cloudRecord.substr(0, cloudRecord.size() - 1) + kLaterKeysAtDefaults);

    // An envelope without the record changes nothing.
    StorageHelper::UpdateServerStorageData(nlohmann::ordered_json{{"Setting", "{}"}}.dump());
    EXPECT_EQ(m.CurrentLevel(), 9);
}

// ---- counts and replays ---------------------------------------------------------------------

TEST_F(MissionManagerTest, TheCountsGoOnAcrossASwapAndStartAgainWithTheNextLevel) {
    SomeAltQuestions({11});
    auto& m = MissionManager::Instance();
    m.PutDownPiece(2, 1, MissionManager::Placement::Wrong);
    // The hint goes into the same cell and replaces the wrong piece, but the wrong placement stays
    // counted.
    m.PutDownPiece(1, 1, MissionManager::Placement::Hint);
    // Without a kind a placement adds to neither count.
    m.PutDownPiece(3, 3);
    EXPECT_EQ(m.WrongPlacedNum(), 1);
    EXPECT_EQ(m.HintUsedNum(), 1);
    ASSERT_TRUE(m.ResetToAlterQuestion());
    EXPECT_EQ(m.WrongPlacedNum(), 1) << "a swap never washes out the wrong placements that led to it";
    // The count survives a restart too, so the swap saved it along with the new board.
    EXPECT_EQ(Restart().HintUsedNum(), 1);
    MissionManager::Instance().PassLevel();
    EXPECT_EQ(MissionManager::Instance().WrongPlacedNum(), 0);
    EXPECT_EQ(MissionManager::Instance().HintUsedNum(), 0);
}

TEST_F(MissionManagerTest, AReplayPlaysABoardOfItsOwnAndTheCurrentLevelsBoardWaitsAsItWasLeft) {
    StoreMissionRecord(R"({"CurrentLevel":5,"AlterId":0,"AnswerStateDict":{"1":1},"AlterStateDict":{},"WrongPlacedNum":1})");
    auto& m = MissionManager::Instance();
    // A replay needs a level below the current one, and 2 is below 5.
    ASSERT_TRUE(m.PlayReplay(2));
    EXPECT_EQ(m.LevelInPlay(), 2);
    EXPECT_EQ(m.CurrentLevel(), 5);
    EXPECT_TRUE(m.AnswerStateDict().empty());
    EXPECT_EQ(m.WrongPlacedNum(), 0);
    m.PutDownPiece(2, 3, MissionManager::Placement::Wrong);
    // Picking the piece up does not take the wrong placement back: the count saved below is still
    // 1.
    m.PickUpPiece(3);
    m.PutDownPiece(3, 3);
    EXPECT_TRUE(m.IsCandidateFilled(3));

    // Saved beside the current level's board, which is untouched.
    const auto file = nlohmann::ordered_json::parse(*MissionFile());
    EXPECT_EQ(file["CurrentLevel"], 5);
    EXPECT_EQ(file["AnswerStateDict"], nlohmann::ordered_json::parse(R"({"1":1})"));
    EXPECT_EQ(file["WrongPlacedNum"], 1);
    EXPECT_EQ(file["ReplayLevel"], 2);
    EXPECT_EQ(file["ReplayAnswerStateDict"], nlohmann::ordered_json::parse(R"({"3":3})"));
    EXPECT_EQ(file["ReplayWrongPlacedNum"], 1);

    // Leaves the replay without ending it; its board stays in the record and can be taken up
    // later.
    m.PlayCurrentLevel();
    EXPECT_EQ(m.LevelInPlay(), 5);
    EXPECT_EQ(m.AnswerStateDict(), (std::map<std::string, std::int32_t>{{"1", 1}}));
    EXPECT_EQ(m.WrongPlacedNum(), 1);
    // The same level again goes on with its board, also after a new start; another starts afresh.
    auto& again = Restart();
    ASSERT_TRUE(again.PlayReplay(2));
    EXPECT_EQ(again.AnswerStateDict(), (std::map<std::string, std::int32_t>{{"3", 3}}));
    EXPECT_EQ(again.WrongPlacedNum(), 1);
    // One replay board is kept, so starting level 4 drops the one of level 2.
    ASSERT_TRUE(again.PlayReplay(4));
    EXPECT_TRUE(again.AnswerStateDict().empty());
    again.PutDownPiece(1, 1);

    // Clears the replay board and returns to level 5, which does not move on as it would with
    // PassLevel.
    again.PassReplay();
    EXPECT_FALSE(again.ReplayingLevel());
    EXPECT_EQ(again.CurrentLevel(), 5);
    EXPECT_EQ(again.AnswerStateDict(), (std::map<std::string, std::int32_t>{{"1", 1}}));
    const auto passed = nlohmann::ordered_json::parse(*MissionFile());
    EXPECT_EQ(passed["ReplayLevel"], 0);
    EXPECT_TRUE(passed["ReplayAnswerStateDict"].empty());
    EXPECT_EQ(passed["AnswerStateDict"], nlohmann::ordered_json::parse(R"({"1":1})"));
}

TEST_F(MissionManagerTest, EachBoardKeepsItsTrayOrderUntilItStartsAfresh) {
    SomeAltQuestions({11});
    StoreMissionRecord(R"({"CurrentLevel":5,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})");
    auto& m = MissionManager::Instance();
    const int uploads = cloud->UploadCount();
    m.KeepTrayOrder({3, 1});
    m.KeepTrayOrder({3, 1});   // the same again: no save
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    ASSERT_TRUE(m.PlayReplay(2));
    // The level's order {3, 1} is not seen from the replay, which has none yet.
    EXPECT_TRUE(m.TrayOrder().empty());
    m.KeepTrayOrder({1, 3});
    // Which board was in play is not saved: after a start it is the level's, although the replay
    // was in play when the memory went.
    auto& again = Restart();
    EXPECT_EQ(again.TrayOrder(), (std::vector<std::int32_t>{3, 1}));
    ASSERT_TRUE(again.PlayReplay(2));
    EXPECT_EQ(again.TrayOrder(), (std::vector<std::int32_t>{1, 3}));
    ASSERT_TRUE(again.PlayReplay(4));   // another passed level: a board of its own
    EXPECT_TRUE(again.TrayOrder().empty());
    again.PassReplay();
    EXPECT_TRUE(nlohmann::ordered_json::parse(*MissionFile())["ReplayTrayOrder"].empty());

    // A swap and a pass start the level's board afresh, its tray too.
    EXPECT_EQ(again.TrayOrder(), (std::vector<std::int32_t>{3, 1}));
    ASSERT_TRUE(again.ResetToAlterQuestion());
    EXPECT_TRUE(again.TrayOrder().empty());
    // An order is set again, so that the empty one after the pass shows the pass clearing it.
    again.KeepTrayOrder({2, 0});
    again.PassLevel();
    EXPECT_TRUE(again.TrayOrder().empty());
    EXPECT_TRUE(nlohmann::ordered_json::parse(*MissionFile())["TrayOrder"].empty());
}

TEST_F(MissionManagerTest, OnlyAPassedLevelIsPlayedAgainAndAReplayOffersNoSwap) {
    SomeAltQuestions({11});
    StoreMissionRecord(R"({"CurrentLevel":3,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}})");
    auto& m = MissionManager::Instance();
    // Levels 1 and 2 are passed. 0 and -1 are below the range, 3 is still being played and 4 lies
    // ahead, and a refused call leaves the level in play as it was.
    for (int level : {0, -1, 3, 4}) {
        EXPECT_FALSE(m.PlayReplay(level)) << level;
        EXPECT_EQ(m.LevelInPlay(), 3) << level;
    }
    ASSERT_TRUE(m.PlayReplay(1));
    // Refused although row 11 is there to draw: the replay itself is the reason, and the log says
    // so.
    EXPECT_FALSE(m.ResetToAlterQuestion());
    EXPECT_EQ(m.AlterId(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "no replacement")) << log.Dump();
}

// A download may bring the replay board of another level: the level in play never takes it for
// its own, and the current level's board is never written by the replay.
TEST_F(MissionManagerTest, AReplayBoardOfAnotherLevelFromADownloadStartsAFreshBoardForTheLevelInPlay) {
    StoreMissionRecord(R"({"CurrentLevel":6,"AlterId":0,"AnswerStateDict":{"2":2},"AlterStateDict":{}})");
    auto& m = MissionManager::Instance();
    ASSERT_TRUE(m.PlayReplay(2));
    const std::string cloudRecord = R"({"CurrentLevel":6,"AlterId":0,"AnswerStateDict":{"2":2},"AlterStateDict":{},)"
                                    R"("ReplayLevel":3,"ReplayAnswerStateDict":{"1":1},"ReplayWrongPlacedNum":4})";
    // Arrives while level 2 is being replayed, with a board of level 3 and its four wrong
    // placements.
    StorageHelper::UpdateServerStorageData(nlohmann::ordered_json{{"Question", cloudRecord}}.dump());
    EXPECT_TRUE(m.AnswerStateDict().empty());
    EXPECT_EQ(m.WrongPlacedNum(), 0);
    // The first placement writes the replay part anew under level 2, so level 3's answers and its
    // count of 4 are gone from the file.
    m.PutDownPiece(0, 0, MissionManager::Placement::Hint);
    const auto file = nlohmann::ordered_json::parse(*MissionFile());
    EXPECT_EQ(file["ReplayLevel"], 2);
    EXPECT_EQ(file["ReplayAnswerStateDict"], nlohmann::ordered_json::parse(R"({"0":0})"));
    EXPECT_EQ(file["ReplayWrongPlacedNum"], 0);
    EXPECT_EQ(file["ReplayHintUsedNum"], 1);
    EXPECT_EQ(file["AnswerStateDict"], nlohmann::ordered_json::parse(R"({"2":2})"));
}

// The daily board of a date is kept beside the level's and a replay's: it goes on across a
// restart, one of another date gives way to a fresh board, and the level's board is never touched.
TEST_F(MissionManagerTest, ADailyBoardIsKeptBesideTheLevelsAndOneOfAnotherDateStartsAfresh) {
    std::vector<QuestionDailyTableDataItem> days;
    for (int id = 1; id <= 3; ++id) days.push_back(Quillfen::Test::Question<QuestionDailyTableDataItem>(id, {"甲", "乙", "丙"}, {0, 2}));
    TableManager::CacheTable(std::move(days));
    StoreMissionRecord(R"({"CurrentLevel":5,"AlterId":0,"AnswerStateDict":{"1":1},"AlterStateDict":{}})");
    // A pointer, so that it can be set to the new manager after the reset below.
    MissionManager* mission = &MissionManager::Instance();
    const DailyDate day = *DailyDate::Parse("2027-01-05");
    // 4 % 3 = 1 is the second row, id 2; counting back four days puts the first day at 2027-01-01.
    EXPECT_EQ(mission->GetDailyQuestion(day)->Id, 2);   // day 4 since the first, of three rows
    // This date lies 361 days before the first one and takes the first row. Wrapping backwards
    // would give id 3 instead.
    EXPECT_EQ(mission->GetDailyQuestion(*DailyDate::Parse("2026-01-05"))->Id, 1);
    ASSERT_TRUE(mission->PlayDaily(day));
    mission->PutDownPiece(0, 0, MissionManager::Placement::Wrong);
    EXPECT_EQ(mission->AnswerStateDict(), (std::map<std::string, std::int32_t>{{"0", 0}}));
    EXPECT_FALSE(mission->ResetToAlterQuestion()) << "a daily board has no swap";

    MissionManager::ResetForTest();
    mission = &MissionManager::Instance();
    EXPECT_EQ(mission->AnswerStateDict(), (std::map<std::string, std::int32_t>{{"1", 1}})) << "the level's board";
    ASSERT_TRUE(mission->PlayDaily(day));
    EXPECT_EQ(mission->WrongPlacedNum(), 1);
    EXPECT_EQ(mission->AnswerStateDict(), (std::map<std::string, std::int32_t>{{"0", 0}}));
    // The next date finds a board of another day and replaces it, the wrong count included.
    ASSERT_TRUE(mission->PlayDaily(day.Plus(1)));
    EXPECT_TRUE(mission->AnswerStateDict().empty());
    EXPECT_EQ(mission->WrongPlacedNum(), 0);
    mission->PlayCurrentLevel();
    EXPECT_EQ(mission->DailyInPlay(), std::nullopt);
    EXPECT_EQ(mission->AnswerStateDict(), (std::map<std::string, std::int32_t>{{"1", 1}}));
    EXPECT_EQ(mission->CurrentLevel(), 5);
}
