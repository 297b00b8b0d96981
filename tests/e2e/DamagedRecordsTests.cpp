/*
 * Plants broken, half-written or out-of-range records in a fresh data folder, runs the real binary
 * headless on it, and checks the exit code, the log, the screen reached and the files left behind.
 * The planted files must be in place before the run starts, and the records are read back only
 * once the process has ended. Each test has its own folder, so damage in one cannot reach another.
 */
#include "engine/WallClock.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace Quillfen::Test;
namespace fs = std::filesystem;

namespace {

// The frames come before the dump so that startup has time to reach home; quit ends the run and
// yields the exit code.
const std::string kBootThenDump = "frames 600\ndump screens\nquit\n";

// The fixed date keeps the day counts repeatable: 2026-12-23 is day 357 of its year, one past the
// LastDay 356 of kTimerRecord.
ProcessResult Boot(const TempDir& data) {
    return RunQuillfen({"--headless", "--data-dir", data.Str(), "--now", "2026-12-23T10:00:00", "--script", "-"},
                       kBootThenDump);
}

fs::path UserDir(const TempDir& data) { return data.Path() / "Save" / "user1"; }

// A sound record whose counts show whether it was read: one boot on the next day takes LoginCount
// from 4 to 5 and TotalDays from 3 to 4.
const std::string kTimerRecord =
    R"({"TotalTicks":600000000,"LastTicks":639335808000000000,"TodayTotalTicks":0,"OfflineTicks":0,)"
    R"("TotalDays":3,"LastDay":356,"LoginCount":4})";

} // namespace

TEST(DamagedRecords, ACorruptRecordIsSetAsideAndTheGameStillReachesHome) {
    TempDir data;
    const std::string garbage = "{\"IsMusicOn\": fal";   // cut off mid-write by an older build
    WriteFile(UserDir(data) / "Setting", garbage);
    WriteFile(UserDir(data) / "TimerStorageData", kTimerRecord);

    auto run = Boot(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("screen HomeUI 10 open"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.err.find("E [ZZ]"), std::string::npos);
    EXPECT_NE(run.err.find("Setting"), std::string::npos);

    // The unreadable bytes are kept beside the record, and a fresh record took its place.
    bool keptAside = false;
    // Only the start of the name is matched, as more may follow it; the content must equal the
    // planted bytes exactly.
    for (const auto& entry : fs::directory_iterator(UserDir(data)))
        if (entry.path().filename().string().starts_with("Setting.unreadable") && ReadFile(entry.path()) == garbage)
            keptAside = true;
    EXPECT_TRUE(keptAside);
    const auto setting = nlohmann::json::parse(ReadFile(UserDir(data) / "Setting"));
    // The cut-off text began to spell false, so true shows that nothing was salvaged from it.
    EXPECT_EQ(setting["IsMusicOn"], true);

    // The other record is untouched by the damage: its login count goes on from 4.
    const auto timer = nlohmann::json::parse(ReadFile(UserDir(data) / "TimerStorageData"));
    EXPECT_EQ(timer["LoginCount"], 5);
    EXPECT_EQ(timer["TotalDays"], 4);
}

TEST(DamagedRecords, AHalfWrittenTemporaryBesideAGoodRecordLosesNothing) {
    TempDir data;
    WriteFile(UserDir(data) / "TimerStorageData", kTimerRecord);
    WriteFile(UserDir(data) / ".TimerStorageData.tmp", R"({"TotalTicks":12,"Login)");   // a crash mid-save

    auto run = Boot(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("screen HomeUI 10 open"), std::string::npos) << run.out << run.err;
    const auto timer = nlohmann::json::parse(ReadFile(UserDir(data) / "TimerStorageData"));
    // The temporary holds no LoginCount, so 5 can only come from the good record's 4.
    EXPECT_EQ(timer["LoginCount"], 5);
    EXPECT_FALSE(fs::exists(UserDir(data) / ".TimerStorageData.tmp"));
}

TEST(DamagedRecords, ADataFolderThatCannotBeWrittenStillPlays) {
    TempDir data;
    // A plain file under this name makes creating the folder fail whatever rights the user running
    // the test has.
    WriteFile(data.Path() / "Save", "a file where the folder should be");
    auto run = Boot(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("screen HomeUI 10 open"), std::string::npos) << run.out << run.err;
    EXPECT_NE(run.err.find("E [ZZ]"), std::string::npos);
    EXPECT_EQ(ReadFile(data.Path() / "Save"), "a file where the folder should be");
}

TEST(DamagedRecords, ACountOutOfItsRangeTakesItsDefaultAndTheRecordsOtherCountsStand) {
    TempDir data;
    // An hour before the run and on the same date, so the stored counts belong to the run's own
    // day.
    const Quillfen::Engine::Ticks morning = Quillfen::Engine::TicksFromDateTime({2026, 12, 23, 9, 0, 0});
    const std::string stored = R"({"MissionRpNum":150,"ReceiveRpNum":4,"SkyRpNum":7,"LastUpdateTicks":)" +
                               std::to_string(morning) + "}";
    WriteFile(UserDir(data) / "RedSto", stored);

    // A sky red packet claimed saves the counters as the game holds them.
    auto run = RunQuillfen({"--headless", "--data-dir", data.Str(), "--host", "local", "--now", "2026-12-23T10:00:00",
                            "--script", "-"},
                           "frames 600\ntap UI Canvas/Layer1/HomeUI/RedSkyRPRegion/_flyingGo\nwait 1.7\ndump store\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("W [ZZ]ZZ[RecordField]: Quillfen.RedStoData key \"MissionRpNum\" is 150"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("does not fit its record"), std::string::npos) << run.err;
    // The store is printed as a JSON object whose RedSto member is itself JSON text, hence the
    // second parse.
    const auto envelope = nlohmann::json::parse(run.out.substr(run.out.find('{')));
    const auto red = nlohmann::json::parse(envelope.at("RedSto").get<std::string>());
    // Only the 150 falls back to 0; 4 stays, and the claimed packet raises 7 to 8.
    EXPECT_EQ(red["MissionRpNum"], 0);
    EXPECT_EQ(red["ReceiveRpNum"], 4);
    EXPECT_EQ(red["SkyRpNum"], 8);
    for (const auto& entry : fs::directory_iterator(UserDir(data)))
        EXPECT_FALSE(entry.path().filename().string().starts_with("RedSto.unreadable")) << entry.path();
}
