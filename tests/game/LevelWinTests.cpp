/*
 * Checks how one call to LevelWin::Settle turns a finished board into a win: mission record,
 * power, red packets, stars, statistics and idioms change together and go out in a single upload.
 * The fixture stores level 4 as the current one and a replay board of level 2 waiting beside it,
 * and a test writes the other records it needs before it first asks for a manager. The board in
 * play at the call, whether the level's, a replay's or a daily one, decides what is charged, kept
 * or left alone. Upload counts are read shortly before settling, so that earlier saves do not blur
 * the result.
 */
#include "game/LevelWin.h"

#include "data/GlobalParamManager.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "game/GameTestSupport.h"
#include "data/QuestionDailyTableDataItem.h"
#include "data/TableManager.h"
#include "game/LevelStarsManager.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "game/StatsManager.h"
#include "host/ClientDataManager.h"
#include "storage/StorageRecordStore.h"

#include <nlohmann/json.hpp>

using namespace Quillfen;
using Json = nlohmann::ordered_json;

namespace {

// Power has no stored record here, so it starts at the default 30, which is also the limit; a win
// costing 3 leaves 27. At the limit no recovery is under way that could hide the charge, as one
// period would give back exactly the 3 spent. The level's board carries one wrong placement and
// the waiting replay one used hint.
class LevelWinTest : public Test::GameTest {
protected:
    LevelWinTest() {
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TimerManager::Init();
        auto& g = GlobalParamManager::Instance();
        g.SetPowerDefaultNum(30);
        g.SetPowerRecoveryTime(300);
        g.SetPowerRecoveryNum(3);
        g.SetPowerRecoveryLimit(30);
        g.SetPowerConsumeNumStage(3);
        SomeMainQuestions(9);
        StoreMissionRecord(R"({"CurrentLevel":4,"AlterId":0,"AnswerStateDict":{"1":1,"3":3},"AlterStateDict":{},)"
                           R"("WrongPlacedNum":1,"ReplayLevel":2,"ReplayAnswerStateDict":{"1":1},"ReplayHintUsedNum":1})");
    }
    // Call it only for a record that has been saved by then: the optional is read without a check.
    static Json File(const std::string& key) {
        return Json::parse(*StorageManager::LoadFromLocalFile("user1", key));
    }
    // The upload is JSON inside JSON, with a record's whole text as a string under its key. It is
    // therefore parsed twice, and at() throws when the record is not part of the upload.
    static Json Uploaded(const std::string& envelope, const std::string& key) {
        return Json::parse(Json::parse(envelope).at(key).get<std::string>());
    }
};

} // namespace

TEST_F(LevelWinTest, PassesChargesBanksAndKeepsTheStarsAndTheIdiomsInOneSaveWithOneUpload) {
    StorageManager::SaveInLocalFile("user1", "RedSto", R"({"MissionRpNum":2})");
    StorageManager::SaveInLocalFile("user1", "LevelStars", R"({"StarsDict":{"3":3}})");
    StorageManager::SaveInLocalFile("user1", "Stats", R"({"BoardsWon":3,"HintsUsed":2,"WrongPlacements":4})");
    StorageManager::SaveInLocalFile("user1", "IdiomCollection", R"({"WonDict":{"一心一意":2}})");
    // Made before the upload count is read, so that anything their loading saves is not taken for
    // part of the win.
    MissionManager::Instance();
    PowerManager::Instance();
    ClientDataManager::Instance();
    // 61.7 seconds on level 4, not a replay; the win below stores them as 62 and leaves the clock
    // fields at zero.
    StatsManager::Instance().TimeBoard(4, false, 61.7);
    const int uploads = cloud->UploadCount();

    // A board naming an idiom twice counts it once.
    const LevelWin::Settled settled = LevelWin::Settle({"一心一意", "意气风发", "一心一意"});

    EXPECT_TRUE(settled.banked);
    EXPECT_FALSE(settled.replay);
    // The level reported is the one just won, although the record has already moved on to 5.
    EXPECT_EQ(settled.level, 4);
    EXPECT_EQ(settled.wrongPlaced, 1);
    // One wrong placement gives two stars. Level 4 had none stored, so its best is the same two.
    EXPECT_EQ(settled.stars, 2);
    EXPECT_EQ(settled.bestStars, 2);
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    // The win must read the same from the local file and from the upload; the failure message
    // names the side that differs.
    for (const std::string& where : {std::string("file"), std::string("upload")}) {
        const auto read = [&](const std::string& key) { return where == "file" ? File(key) : Uploaded(cloud->LastUpload(), key); };
        EXPECT_EQ(read("Question")["CurrentLevel"], 5) << where;
        EXPECT_TRUE(read("Question")["AnswerStateDict"].empty()) << where;
        EXPECT_EQ(read("Question")["WrongPlacedNum"], 0) << where;
        EXPECT_EQ(read("Question")["ReplayLevel"], 2) << where << ": a replay board waiting stays";
        EXPECT_EQ(read("Power")["Num"], 27) << where;
        EXPECT_EQ(read("RedSto")["MissionRpNum"], 3) << where;
        EXPECT_EQ(read("LevelStars")["StarsDict"], Json::parse(R"({"3":3,"4":2})")) << where;
        // The keys of RecentSeconds and RecentLevels are the number of the win, not the level:
        // this is win 4, and its level happens to be 4 too. WrongPlacements goes from 4 to 5 with
        // the board's one wrong placement, while HintsUsed stays 2.
        EXPECT_EQ(read("Stats"), Json::parse(R"({"BoardsWon":4,"HintsUsed":2,"WrongPlacements":5,)"
                                             R"("RecentSeconds":{"4":62},"RecentLevels":{"4":4},"ClockLevel":0,"ClockReplay":false,"ClockTenths":0})")) << where;
        EXPECT_EQ(read("IdiomCollection")["WonDict"], Json::parse(R"({"一心一意":3,"意气风发":1})")) << where;
    }
}

// A replay's win charges the power and keeps the better stars in one save; the current level, its
// board and the level-pass red packets stay as they were.
TEST_F(LevelWinTest, AReplaysWinChargesAndKeepsTheBetterStarsAndLeavesTheLevelItsBoardAndThePacketsAlone) {
    StorageManager::SaveInLocalFile("user1", "RedSto", R"({"MissionRpNum":2})");
    // One star on level 2 leaves room for the two-star replay to improve on it; level 3 already
    // has three for the second replay below.
    StorageManager::SaveInLocalFile("user1", "LevelStars", R"({"StarsDict":{"2":1,"3":3}})");
    // Takes up the stored board of level 2, its hint included, which is where the hintsUsed of 1
    // comes from.
    ASSERT_TRUE(MissionManager::Instance().PlayReplay(2));
    PowerManager::Instance();
    ClientDataManager::Instance();
    const int uploads = cloud->UploadCount();

    const LevelWin::Settled settled = LevelWin::Settle({"鬼斧神工"});

    EXPECT_TRUE(settled.replay);
    EXPECT_FALSE(settled.banked);
    EXPECT_EQ(settled.level, 2);
    EXPECT_EQ(settled.hintsUsed, 1);
    EXPECT_EQ(settled.stars, 2);
    EXPECT_EQ(settled.bestStars, 2);
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    const Json mission = Uploaded(cloud->LastUpload(), "Question");
    EXPECT_EQ(mission["CurrentLevel"], 4);
    EXPECT_EQ(mission["AnswerStateDict"], Json::parse(R"({"1":1,"3":3})"));
    EXPECT_EQ(mission["WrongPlacedNum"], 1);
    EXPECT_EQ(mission["ReplayLevel"], 0);
    EXPECT_EQ(File("Power")["Num"], 27);
    EXPECT_EQ(File("RedSto")["MissionRpNum"], 2);
    EXPECT_EQ(File("LevelStars")["StarsDict"], Json::parse(R"({"2":2,"3":3})"));
    EXPECT_EQ(Uploaded(cloud->LastUpload(), "IdiomCollection")["WonDict"], Json::parse(R"({"鬼斧神工":1})"));
    EXPECT_FALSE(MissionManager::Instance().ReplayingLevel());
    // A replay is a win like any other in the statistics, its hint counted.
    EXPECT_EQ(Uploaded(cloud->LastUpload(), "Stats"),
              Json::parse(R"({"BoardsWon":1,"HintsUsed":1,"WrongPlacements":0,"RecentSeconds":{"1":0},"RecentLevels":{"1":2},"ClockLevel":0,"ClockReplay":false,"ClockTenths":0})"));

    // Fewer stars than the best: the best stays.
    ASSERT_TRUE(MissionManager::Instance().PlayReplay(3));
    // Counted as wrong because the caller says so, although candidate 1 sits in cell 1. That makes
    // it a two-star win, below the three stored.
    MissionManager::Instance().PutDownPiece(1, 1, MissionManager::Placement::Wrong);
    const LevelWin::Settled worse = LevelWin::Settle({});
    EXPECT_EQ(worse.stars, 2);
    EXPECT_EQ(worse.bestStars, 3);
    EXPECT_EQ(File("LevelStars")["StarsDict"], Json::parse(R"({"2":2,"3":3})"));
    // A win that improves nothing is charged all the same: 27 - 3 = 24.
    EXPECT_EQ(File("Power")["Num"], 24);
}

TEST_F(LevelWinTest, WithNinetyNineBankedTheWinIsStillPassedAndChargedButBanksNone) {
    // 99 is the most packets kept, so this win adds none; the pass, the charge and the single
    // upload do not depend on that.
    StorageManager::SaveInLocalFile("user1", "RedSto", R"({"MissionRpNum":99})");
    const int uploads = cloud->UploadCount();
    const LevelWin::Settled settled = LevelWin::Settle({});
    EXPECT_FALSE(settled.banked);
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 99);
    EXPECT_EQ(File("Question")["CurrentLevel"], 5);
    EXPECT_EQ(File("Power")["Num"], 27);
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
}

// A daily board's win costs no power and keeps the date won, on its own date for the streak, in one
// save; the level, its board, the replay board and the red packets stay as they were.
TEST_F(LevelWinTest, ADailyWinKeepsTheDateChargesNothingAndLeavesTheLevelsAlone) {
    std::vector<QuestionDailyTableDataItem> days;
    for (int id = 1; id <= 7; ++id) days.push_back(Quillfen::Test::Question<QuestionDailyTableDataItem>(id, {"甲", "乙"}, {1}));
    TableManager::CacheTable(std::move(days));
    StorageManager::SaveInLocalFile("user1", "RedSto", R"({"MissionRpNum":2})");
    MissionManager& mission = MissionManager::Instance();
    PowerManager::Instance();
    ClientDataManager::Instance();
    const DailyDate today = DailyDate::Of(clock->NowTicks());
    // Yesterday's board comes first and is won a day late: onDay is false and the streak is 0.
    // Today's win then makes the streak 1, not 2, since the late one does not feed it.
    for (const DailyDate date : {today.Plus(-1), today}) {
        ASSERT_TRUE(mission.PlayDaily(date));
        // One hint gives two stars, just as one wrong placement does.
        mission.PutDownPiece(1, 1, MissionManager::Placement::Hint);
        // Read after the hint, because a placement is saved and uploaded by itself.
        const int uploads = cloud->UploadCount();

        const LevelWin::Settled settled = LevelWin::Settle({"甲乙丙丁"});

        EXPECT_EQ(settled.dailyDate, date.Text());
        EXPECT_EQ(settled.onDay, date == today);
        EXPECT_EQ(settled.stars, 2);
        EXPECT_EQ(settled.streak, date == today ? 1 : 0);
        EXPECT_FALSE(settled.banked);
        EXPECT_EQ(cloud->UploadCount(), uploads + 1) << "one save";
        EXPECT_EQ(mission.DailyInPlay(), std::nullopt);
        const Json question = File("Question");
        EXPECT_EQ(question["CurrentLevel"], 4);
        EXPECT_EQ(question["AnswerStateDict"], Json::parse(R"({"1":1,"3":3})"));
        EXPECT_EQ(question["ReplayLevel"], 2);
        EXPECT_EQ(question["DailyBoardDate"], "");
        EXPECT_EQ(File("RedSto")["MissionRpNum"], 2);
        // Asked of the manager and not of the file, as a default power record is not written
        // merely by being loaded.
        EXPECT_EQ(PowerManager::Instance().Data().Num, 30);
        EXPECT_EQ(File("Daily")["SolvedDict"][date.Text()], 2);
        EXPECT_TRUE(File("IdiomCollection")["WonDict"].contains("甲乙丙丁")) << "its idioms are won too";
    }
    // Both dates are in SolvedDict, but only the one won on its own day enters OnDayDict.
    EXPECT_EQ(File("Daily")["OnDayDict"], Json::parse("{\"" + today.Text() + "\":1}"));
}
