/*
 * Drives the bridge against LocalHost, which keeps the user id, the coins and a cloud copy of the
 * records in one file. Requests go out through KoSdkMgr, answers come back on later frames, and
 * coins reach the game through the user info it asks for after a reward. A restart is played by
 * dropping the host, resetting the engine and the static state, and creating a host on the same
 * folder. Tests that plant a host file must write it before NewRun, because the file is read when
 * the host is created.
 */
#include "host/LocalHost.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "foundation/EventManager.h"
#include "host/ClientDataManager.h"
#include "host/CoinsArrivedEvent.h"
#include "host/KoSdkMgr.h"
#include "host/UserManager.h"
#include "storage/SettingManager.h"
#include "storage/StorageHelper.h"
#include "storage/StorageWriter.h"
#include "support/QuillfenTest.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>

using namespace Quillfen;
namespace fs = std::filesystem;

namespace {

// The host's folder outlives the runs of a test; the game's own data folder is fresh at every run.
class LocalHostTest : public Test::QuillfenTest {
protected:
    // The random number keeps test processes running side by side out of each other's folders. As
    // a member it is initialised before the constructor body, where StartRun already needs it.
    fs::path folder = fs::temp_directory_path() / ("quillfen-localhost-" + std::to_string(std::random_device{}()));
    std::shared_ptr<LocalHost> host;

    LocalHostTest() { StartRun(); }
    ~LocalHostTest() override {
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // What main does for --host sim, then the boot's two requests and its wait.
    void StartRun() {
        host = LocalHost::Create(folder);
        KoSdkMgr::Install();
        KoSdkMgr::AttachHost(host);
    }
    void NewRun() {
        // The old host is let go and all state is reset before StartRun installs the listener and
        // attaches the new host, so nothing held in memory carries over. What the new run knows
        // must come from the host's file.
        host.reset();
        Engine::Engine::ResetForTest();
        Engine::ResetRegistry::ResetAll();
        StartRun();
    }
    void Boot() {
        KoSdkMgr::RequestUserInfo();
        KoSdkMgr::LoadUserData();
        // Stops as soon as both answers are in and gives up after ten frames, so a lost answer
        // ends in the assertion with the log rather than in an endless loop.
        for (int i = 0; i < 10 && !(KoSdkMgr::IsUserInfoRequestComplete() && KoSdkMgr::IsLoadUserDataComplete()); ++i)
            Frames(1);
        ASSERT_TRUE(KoSdkMgr::IsUserInfoRequestComplete() && KoSdkMgr::IsLoadUserDataComplete()) << log.Dump();
    }
};

} // namespace

// A new host account has the same user id as the game's own default, so the id cannot show whether
// the answer has come; the completion flag does.
TEST_F(LocalHostTest, AnswersUserInfoOnALaterFrameNeverInsideTheRequest) {
    KoSdkMgr::RequestUserInfo();
    EXPECT_FALSE(KoSdkMgr::IsUserInfoRequestComplete());
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>("user1"));
    Frames(1);
    EXPECT_TRUE(KoSdkMgr::IsUserInfoRequestComplete());
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>(std::string(LocalHost::DefaultUserId)));
    EXPECT_EQ(KoSdkMgr::RpNum(), 0);
}

TEST_F(LocalHostTest, SaveThenANewRunLoadsAndAdoptsTheCloudRecords) {
    Boot();
    // One mission packet against two sky packets: different counts, so a mix-up of the two fields
    // would be noticed after the reload.
    ClientDataManager::Instance().IncMissionRpNum();
    ClientDataManager::Instance().IncSkyRpNum();
    ClientDataManager::Instance().IncSkyRpNum();
    Frames(1);
    ASSERT_TRUE(fs::exists(host->FilePath()));
    const fs::path firstDataFolder = Engine::Platform::PersistentDataPath();

    NewRun();   // a fresh game data folder: only the host's cloud copy remembers the counts
    // If both runs shared a data folder, the counts could come from the game's own files and the
    // test would prove nothing about the cloud copy.
    ASSERT_NE(Engine::Platform::PersistentDataPath(), firstDataFolder);
    auto& before = ClientDataManager::Instance();   // made before the download, as on a slow host
    EXPECT_EQ(before.MissionRpNum(), 0);
    Boot();
    auto& m = ClientDataManager::Instance();
    EXPECT_EQ(m.MissionRpNum(), 1);
    EXPECT_EQ(m.SkyRpNum(), 2);
    EXPECT_EQ(UserManager::UserID(), std::optional<std::string>(std::string(LocalHost::DefaultUserId)));
    EXPECT_TRUE(StorageHelper::Cache().contains("RedSto"));
}

// The record is in the cache before the download; a load with no cloud records to offer must not
// replace the cache with nothing.
TEST_F(LocalHostTest, ALoadBeforeAnySaveLeavesTheCacheAlone) {
    StorageHelper::SaveJson("Power", R"({"n":1})");
    Boot();
    EXPECT_TRUE(StorageHelper::Cache().contains("Power"));
}

TEST_F(LocalHostTest, ARewardedVideoCompletesAfterAShortDelayAndCreditsCoins) {
    Boot();
    int granted = 0;
    KoSdkMgr::OpenVideoAd([&] { ++granted; });
    Frames(2);
    EXPECT_EQ(granted, 0);
    // The delay is turned into frames at sixty a second. The two extra leave room for the reward's
    // answer and then for the answer to the balance request it causes.
    Frames(static_cast<int>(LocalHost::RewardDelaySeconds * 60) + 2);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(KoSdkMgr::RpNum(), LocalHost::VideoCoins);   // the success reply asked for the new balance

    NewRun();
    Boot();
    EXPECT_EQ(KoSdkMgr::RpNum(), LocalHost::VideoCoins);   // the balance is kept by the host
}

struct StoredCoins {
    const char* name;
    // Kept as text so that a number too large for an int can be put into the file.
    std::string coin;   // the "coin" text in the host's file
    int afterVideo;     // the balance the game sees after one rewarded video
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const StoredCoins& c, std::ostream* os) { *os << c.name; }

class LocalHostCoinsTest : public LocalHostTest, public ::testing::WithParamInterface<StoredCoins> {};

TEST_P(LocalHostCoinsTest, ABalanceAtTheEdgeOfTheRangeNeitherWrapsNorOverflows) {
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // NewRun reads it.
    std::ofstream(folder / LocalHost::FileName) << R"({"user_id":"simuser","coin":)" << GetParam().coin << "}";
    NewRun();
    Boot();
    KoSdkMgr::OpenVideoAd([] {});
    Frames(static_cast<int>(LocalHost::RewardDelaySeconds * 60) + 4);
    EXPECT_EQ(host->Coins(), GetParam().afterVideo);
    EXPECT_EQ(KoSdkMgr::RpNum(), GetParam().afterVideo) << log.Dump();
}

// The sum is held at the largest int: 2147483600 plus one video would pass 2147483647 and stops
// there. 4294967396 is 2^32 + 100, which cut to 32 bits would read as 100; it counts as no coins
// instead, so the video's own coins are the whole balance.
INSTANTIATE_TEST_SUITE_P(
    Coins, LocalHostCoinsTest,
    ::testing::Values(StoredCoins{"AtTheTop", "2147483647", 2147483647},
                      StoredCoins{"JustBelowTheTop", "2147483600", 2147483647},
                      StoredCoins{"PastTheRangeIsNotRead", "4294967396", LocalHost::VideoCoins}),
    [](const auto& test) { return std::string(test.param.name); });

// Four requests of different kinds wait at the same time, and each answer must run the reward of
// its own kind exactly once. The bubble packet takes no callback, so its completion is seen in the
// log.
TEST_F(LocalHostTest, RedPacketsCompleteAndRunTheirRewards) {
    Boot();
    int mission = 0, levelup = 0, floatBox = 0;
    KoSdkMgr::OpenMissionRp([&] { ++mission; });
    KoSdkMgr::OpenLevelupRp([&] { ++levelup; });
    KoSdkMgr::OpenFloatBox([&] { ++floatBox; });
    KoSdkMgr::OpenBubbleRp();
    AdvanceSeconds(LocalHost::RewardDelaySeconds + 0.2);
    EXPECT_EQ(mission, 1);
    EXPECT_EQ(levelup, 1);
    EXPECT_EQ(floatBox, 1);
    EXPECT_TRUE(log.Contains("OnOpenBubbleRp; 播放完成"));
    // Lets the balance requests made after the rewards get their answers; all four packets pay the
    // same amount.
    Frames(2);
    EXPECT_EQ(KoSdkMgr::RpNum(), 4 * LocalHost::RedPacketCoins);
}

TEST_F(LocalHostTest, TheSettingPageReportsBothSwitchesAsTheyCame) {
    SettingManager::Init();
    // With sound off and music on, an answer that swapped the two switches would fail the checks
    // below.
    SettingManager::SetIsSoundOn(false);
    KoSdkMgr::OpenSetting(SettingManager::IsMusicOn(), SettingManager::IsSoundOn());
    Frames(1);
    EXPECT_TRUE(SettingManager::IsMusicOn());
    EXPECT_FALSE(SettingManager::IsSoundOn());
    EXPECT_FALSE(Engine::Engine::Instance().QuitRequested());
}

TEST_F(LocalHostTest, PagesWithoutAReplyOnlyLog) {
    KoSdkMgr::OpenWheel();
    KoSdkMgr::ReportTaskAward(2003);
    Frames(3);
    EXPECT_EQ(host->PendingReplies(), 0u);
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[LocalHost]: Send; type=10008"));
    EXPECT_FALSE(log.Contains(Engine::LogSeverity::Error, "SendMessage"));
}

// Each host-only page of the bridge, and the page's name in the tip of our own.
struct HostOnlyPage {
    const char* name;
    // A plain function pointer is enough, as these openers are static and take no arguments.
    void (*open)();
    const char* page;
};

void PrintTo(const HostOnlyPage& c, std::ostream* os) { *os << c.name; }

class LocalHostPageTest : public LocalHostTest, public ::testing::WithParamInterface<HostOnlyPage> {};

TEST_P(LocalHostPageTest, ShowsATipSayingThePageOpensOnlyInTheHostApplication) {
    // The tip texts are a resource file, so the roots must point at the real resources before a
    // page is opened.
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    std::vector<std::string> tips;
    host->SetTipHook([&](const std::string& text) { tips.push_back(text); });
    GetParam().open();
    Frames(3);
    // Exactly one tip for each opening; the test stops here otherwise, because the next lines read
    // the first one.
    ASSERT_EQ(tips.size(), 1u) << log.Dump();
    EXPECT_NE(tips[0].find(GetParam().page), std::string::npos) << tips[0];
    EXPECT_NE(tips[0].find("请在手机应用中使用"), std::string::npos) << tips[0];
    EXPECT_EQ(host->PendingReplies(), 0u) << "a page of the host application sends nothing back";
    EXPECT_EQ(host->Coins(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LocalHostPageTest,
    ::testing::Values(HostOnlyPage{"Withdraw", &KoSdkMgr::OpenWithdraw, "提现"},
                      HostOnlyPage{"Task", &KoSdkMgr::OpenTask, "任务"},
                      HostOnlyPage{"Wheel", &KoSdkMgr::OpenWheel, "幸运转盘"},
                      HostOnlyPage{"Sign", &KoSdkMgr::OpenSign, "签到"},
                      HostOnlyPage{"TimeLimitedBonus", &KoSdkMgr::OpenTLB, "限时福利"},
                      HostOnlyPage{"GoldEgg", &KoSdkMgr::OpenEgg, "砸金蛋"},
                      HostOnlyPage{"CashTask", &KoSdkMgr::OpenCashTask, "现金任务"},
                      HostOnlyPage{"Deposit", &KoSdkMgr::OpenDeposit, "存钱罐"},
                      HostOnlyPage{"DrawPoints", &KoSdkMgr::OpenDp, "领提现币"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LocalHostTest, WithoutItsTipTextsAHostOnlyPageIsLoggedAndNothingElse) {
    // This folder does not exist, so the tip texts cannot be loaded. The request must still be
    // handled and logged, with an error that names the resource file.
    Engine::Resources::SetRoots({folder / "no-resources"});
    int tips = 0;
    host->SetTipHook([&](const std::string&) { ++tips; });
    KoSdkMgr::OpenSign();
    KoSdkMgr::OpenEgg();
    EXPECT_EQ(tips, 0);
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "Host/LocalHostPages.json is unusable"));
    EXPECT_TRUE(log.Contains("[ZZ]ZZ[LocalHost]: Send; type=10014; the host page opens and closes"));
}

// The event handlers are plain functions and cannot capture a test's locals, so they count in
// globals, which a test must zero before it subscribes.
int s_balanceChanges = 0;
void CountBalanceChange(const EventBase&) { ++s_balanceChanges; }

// The page has no reply of its own: the game learns of the coins by the user info it asks for next.
std::vector<std::pair<int, int>> s_arrivals;   // request type, coins
void CountArrival(const EventBase& e) {
    // The cast holds because this handler is subscribed to CoinsArrivedEvent alone.
    const auto& arrived = static_cast<const CoinsArrivedEvent&>(e);
    s_arrivals.emplace_back(Code(arrived.Type), arrived.Coins);
}

// The free red packet is paid with its answer, which names its coins: the game announces them and
// asks for the new balance.
TEST_F(LocalHostTest, TheFreeRedPacketPaysWithItsAnswerWhichNamesTheCoinsAndTheBalanceFollows) {
    // Booting comes before the counters are cleared and the handlers subscribed, so that the user
    // info answered during the boot is not counted.
    Boot();
    s_balanceChanges = 0;
    s_arrivals.clear();
    EventManager::Subscribe<KoSdkMgr::DataChangeEvent>(EventHandler::Of(&CountBalanceChange));
    EventManager::Subscribe<CoinsArrivedEvent>(EventHandler::Of(&CountArrival));
    const int& changes = s_balanceChanges;
    KoSdkMgr::OpenFreeRp();
    EXPECT_EQ(host->Coins(), 0) << "paid when the answer goes out";
    AdvanceSeconds(LocalHost::RewardDelaySeconds + 0.2);
    EXPECT_EQ(host->Coins(), LocalHost::RedPacketCoins);
    // Exactly one arrival, under the free packet's own request type 10011. A second entry would
    // mean that the same coins were announced twice.
    EXPECT_EQ(s_arrivals, (std::vector<std::pair<int, int>>{{10011, LocalHost::RedPacketCoins}}));
    EXPECT_EQ(KoSdkMgr::RpNum(), LocalHost::RedPacketCoins);
    EXPECT_EQ(changes, 1);
    // No Boot follows: the host reads its file on creation, so the balance is there before any
    // request.
    NewRun();
    EXPECT_EQ(host->Coins(), LocalHost::RedPacketCoins) << "the wallet is on disk";
}

// User, coins and cloud records must all come through the renaming, and the old name must be gone
// so that the next start finds one file.
TEST_F(LocalHostTest, TakesOverTheFileOfAnEarlierCopyByRenamingIt) {
    fs::create_directories(folder);
    std::ofstream(folder / LocalHost::OldFileName) << R"({"user_id":"simuser","coin":42,"cloud":{"Setting":"{}"}})";
    NewRun();
    EXPECT_FALSE(fs::exists(folder / LocalHost::OldFileName));
    EXPECT_TRUE(fs::exists(folder / LocalHost::FileName));
    EXPECT_EQ(host->UserId(), "simuser");
    EXPECT_EQ(host->Coins(), 42);
    EXPECT_EQ(host->Cloud()["Setting"], "{}");
}

// With both files present the old one is neither read nor renamed, since a rename would overwrite
// the newer account.
TEST_F(LocalHostTest, AFileOfItsOwnWinsOverTheOneOfAnEarlierCopy) {
    fs::create_directories(folder);
    std::ofstream(folder / LocalHost::FileName) << R"({"user_id":"now","coin":1})";
    std::ofstream(folder / LocalHost::OldFileName) << R"({"user_id":"before","coin":2})";
    NewRun();
    EXPECT_EQ(host->UserId(), "now");
    EXPECT_TRUE(fs::exists(folder / LocalHost::OldFileName)) << "left as it was";
}

// Records are stored in a folder for each user, so the shared id lets a player go on with the same
// records with or without this host.
TEST_F(LocalHostTest, ANewAccountIsThePlayerTheGameHasWithoutAHost) {
    EXPECT_EQ(host->UserId(), UserManager::DefaultUserId);
}

TEST_F(LocalHostTest, AnUnreadableHostFileIsSetAsideNotOverwritten) {
    fs::create_directories(folder);
    std::ofstream(folder / LocalHost::FileName) << "{ broken";
    NewRun();
    fs::path aside = host->FilePath();
    // Appended to the file name itself; the slash operator would make it a path below the file.
    aside += ".unreadable";
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "is unreadable"));
    // Setting the file aside must not block the boot: the run goes on as a new account without
    // coins.
    Boot();
    EXPECT_EQ(KoSdkMgr::RpNum(), 0);
}

namespace {
struct HostFileCase {
    const char* name;
    const char* text;
    friend void PrintTo(const HostFileCase& c, std::ostream* os) { *os << c.name; }
};
class LocalHostFileShapeTest : public LocalHostTest, public ::testing::WithParamInterface<HostFileCase> {};
} // namespace

// Valid JSON that is no account is set aside like broken text, never taken as a new account.
TEST_P(LocalHostFileShapeTest, IsSetAsideAndANewAccountStarts) {
    fs::create_directories(folder);
    std::ofstream(folder / LocalHost::FileName) << GetParam().text;
    NewRun();
    fs::path aside = host->FilePath();
    aside += ".unreadable";
    EXPECT_TRUE(fs::exists(aside)) << log.Dump();
    // Starting a new account writes nothing by itself, so the usual name stays free after the bad
    // file is moved.
    EXPECT_FALSE(fs::exists(host->FilePath()));
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "is unreadable"));
    EXPECT_EQ(host->UserId(), LocalHost::DefaultUserId);
    EXPECT_EQ(host->Coins(), 0);
    // Null, not an empty object: no save has reached this account yet.
    EXPECT_TRUE(host->Cloud().is_null());
}

// An account is an object with a text user_id; coin, if given, must be a number and cloud an
// object. A coin of "5" in quotes therefore rejects the whole file, whereas a number too large for
// an int, as in the coin cases above, only counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LocalHostFileShapeTest,
    ::testing::Values(HostFileCase{"Array", R"([{"user_id":"u","coin":5}])"}, HostFileCase{"Null", "null"},
                      HostFileCase{"Number", "42"}, HostFileCase{"Text", R"("u")"},
                      HostFileCase{"UserIdNumber", R"({"user_id":7,"coin":5,"cloud":{}})"},
                      HostFileCase{"NoUserId", R"({"coin":5,"cloud":{}})"},
                      HostFileCase{"CoinText", R"({"user_id":"u","coin":"5"})"},
                      HostFileCase{"CloudArray", R"({"user_id":"u","coin":5,"cloud":[]})"}),
    [](const auto& test) { return std::string(test.param.name); });

// A saved key stays in Unacknowledged until the host's answer says that its file holds the record.
// A refused save must leave the key there, so that the game still knows the host lacks it.
TEST_F(LocalHostTest, ASaveIsAcknowledgedOnlyOnceTheHostsFileIsWritten) {
    Boot();
    StorageHelper::SaveJson("Power", R"({"n":1})");
    EXPECT_EQ(StorageHelper::Unacknowledged(), std::set<std::string>{"Power"});   // the answer comes a frame later
    Frames(1);
    EXPECT_TRUE(StorageHelper::Unacknowledged().empty());
    EXPECT_EQ(host->Cloud().at("Power"), R"({"n":1})");

    // The file has to go first, because a directory cannot be created where a file of that name
    // stands.
    fs::remove(host->FilePath());
    fs::create_directories(host->FilePath());   // the file can no longer be replaced
    StorageHelper::SaveJson("Power", R"({"n":2})");
    Frames(1);
    EXPECT_EQ(StorageHelper::Unacknowledged(), std::set<std::string>{"Power"});
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "save refused")) << log.Dump();
    EXPECT_EQ(host->Cloud().at("Power"), R"({"n":1})");   // what it holds is what its file last held
}

// The writer held: the host's copy of a later save may not land ahead of a game's write queued
// before that save, or a crash between would leave the host a step ahead of the disk.
TEST_F(LocalHostTest, TheHostsCopyNeverReachesTheDiskAheadOfTheGamesWritesQueuedBeforeIt) {
    Boot();
    StorageHelper::SaveJson("Setting", "{}");   // the player's folder is open: no save waits for the writer
    Frames(2);
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    // Blocks the writer until the test opens the gate, so everything saved meanwhile lines up
    // behind it in a known order. The predicate covers both a gate opened before the wait begins
    // and a spurious wake-up.
    StorageWriter::Write("gate", [&](const std::string&) {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }, "");
    StorageHelper::SaveJson("Power", R"({"n":1})");   // the record, then the host's copy of it
    std::string hostFileThen;
    // Queued between the two saves, it reads the host's file at just that point: Power must be
    // there already, RedSto not yet.
    StorageWriter::Write("probe", [&](const std::string&) {
        std::ifstream in(host->FilePath());
        hostFileThen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }, "");
    StorageHelper::SaveJson("RedSto", R"({"MissionRpNum":1})");
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
    // Waits until the queued writes have run. Only then may hostFileThen be read, and the mutex
    // and flag that the gate uses by reference must live at least this long.
    StorageWriter::Drain();
    EXPECT_NE(hostFileThen.find("Power"), std::string::npos) << hostFileThen;
    EXPECT_EQ(hostFileThen.find("RedSto"), std::string::npos) << "the later copy overtook the write before it";
    Frames(2);
    EXPECT_EQ(host->Cloud().at("RedSto"), R"({"MissionRpNum":1})");
    EXPECT_TRUE(StorageHelper::Unacknowledged().empty());
}

// The second bad file gets the next free name with -2, because reusing the first name would
// destroy the copy kept earlier.
TEST_F(LocalHostTest, ASecondUnreadableHostFileKeepsTheCopySetAsideBefore) {
    fs::create_directories(folder);
    std::ofstream(folder / LocalHost::FileName) << "{ first";
    NewRun();
    std::ofstream(folder / LocalHost::FileName) << "{ second";
    NewRun();

    const auto read = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    fs::path first = host->FilePath(), second = host->FilePath();
    first += ".unreadable";
    second += ".unreadable-2";
    EXPECT_EQ(read(first), "{ first");
    EXPECT_EQ(read(second), "{ second");
    EXPECT_TRUE(log.Contains(Engine::LogSeverity::Error, "set aside as " + second.string())) << log.Dump();
}
