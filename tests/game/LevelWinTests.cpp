#include "game/LevelWin.h"

#include "data/GlobalParamManager.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "game/GameTestSupport.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "host/ClientDataManager.h"
#include "storage/StorageRecordStore.h"

#include <nlohmann/json.hpp>

using namespace Quillfen;
using Json = nlohmann::ordered_json;

namespace {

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
        StoreMissionRecord(R"({"CurrentLevel":4,"AlterId":0,"AnswerStateDict":{"1":1,"3":3},"AlterStateDict":{}})");
    }
    static Json File(const std::string& key) {
        return Json::parse(*StorageManager::LoadFromLocalFile("user1", key));
    }
    static Json Uploaded(const std::string& envelope, const std::string& key) {
        return Json::parse(Json::parse(envelope).at(key).get<std::string>());
    }
};

} // namespace

TEST_F(LevelWinTest, PassesChargesAndBanksInOneSaveWithOneUpload) {
    StorageManager::SaveInLocalFile("user1", "RedSto", R"({"MissionRpNum":2})");
    MissionManager::Instance();
    PowerManager::Instance();
    ClientDataManager::Instance();
    const int uploads = cloud->UploadCount();

    const LevelWin::Settled settled = LevelWin::Settle();

    EXPECT_TRUE(settled.banked);
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
    for (const std::string& where : {std::string("file"), std::string("upload")}) {
        const auto read = [&](const std::string& key) { return where == "file" ? File(key) : Uploaded(cloud->LastUpload(), key); };
        EXPECT_EQ(read("Question")["CurrentLevel"], 5) << where;
        EXPECT_TRUE(read("Question")["AnswerStateDict"].empty()) << where;
        EXPECT_EQ(read("Power")["Num"], 27) << where;
        EXPECT_EQ(read("RedSto")["MissionRpNum"], 3) << where;
    }
}

TEST_F(LevelWinTest, WithNinetyNineBankedTheWinIsStillPassedAndChargedButBanksNone) {
    StorageManager::SaveInLocalFile("user1", "RedSto", R"({"MissionRpNum":99})");
    const int uploads = cloud->UploadCount();
    const LevelWin::Settled settled = LevelWin::Settle();
    EXPECT_FALSE(settled.banked);
    EXPECT_EQ(ClientDataManager::Instance().MissionRpNum(), 99);
    EXPECT_EQ(File("Question")["CurrentLevel"], 5);
    EXPECT_EQ(File("Power")["Num"], 27);
    EXPECT_EQ(cloud->UploadCount(), uploads + 1);
}
