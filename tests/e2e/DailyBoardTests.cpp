// The daily board through the real binary: the same board for every player on a date and another
// the next day; the streak over consecutive dates, ended by a missed one, never raised by a past
// day of the month, a clock set back or one set far forward; no power spent, the level and its
// half-done board untouched; the share text on the clipboard; a damaged record corrected.
#include "support/BoardDump.h"
#include "support/PipePlayer.h"
#include "support/PlayerFolder.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Quillfen::Test;

namespace {

bool Has(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

std::vector<std::string> On(const TempDir& data, const std::string& date) {
    return {"--headless", "--data-dir", data.Str(), "--seed", "7", "--now", date + "T10:00:00", "--script", "-"};
}

nlohmann::json Record(const TempDir& data, const std::string& key) {
    return nlohmann::json::parse(ReadFile(RecordPath(data, key)));
}

// Home, the daily screen, the day's board (today's, or a past day of the month by its number).
void OpenBoard(PipePlayer& player, int day = 0) {
    player.Send("frames 60\npress HomeUI 106\nframes 10\npress DailyUI " + std::to_string(day == 0 ? 100 : day) +
                "\nframes 10\n");
}

// Today's board won on a date; the answer of `dump daily` afterwards.
std::string WinOn(const TempDir& data, const std::string& date, int day = 0) {
    PipePlayer player(On(data, date));
    OpenBoard(player, day);
    EXPECT_GT(player.PlayToTheEnd(), 0) << date;
    player.Send("frames 30\n");
    EXPECT_TRUE(Has(player.Screens(), "screen DailyUI 34 open")) << date;
    const std::string daily = player.Ask("dump daily");
    EXPECT_EQ(player.Finish().exitCode, 0);
    return daily;
}

std::string DailyOn(const TempDir& data, const std::string& date, std::string* err = nullptr) {
    PipePlayer player(On(data, date));
    player.Send("frames 30\n");
    const std::string daily = player.Ask("dump daily");
    const ProcessResult run = player.Finish();
    if (err) *err = run.err;
    return daily;
}

} // namespace

TEST(DailyBoard, TwoPlayersOnOneDateGetTheSameBoardAndTheNextDateAnother) {
    std::vector<std::string> boards;
    for (const char* date : {"2027-01-03", "2027-01-03", "2027-01-04"}) {
        TempDir data;
        PipePlayer player(On(data, date));
        OpenBoard(player);
        const Board board = player.Look();
        boards.push_back(board.head.at("question") + " " + board.States());
        EXPECT_EQ(player.Finish().exitCode, 0);
    }
    EXPECT_EQ(boards[0], boards[1]);
    EXPECT_NE(boards[0], boards[2]);
    EXPECT_TRUE(boards[0].starts_with("daily:3 ")) << boards[0];
    EXPECT_TRUE(boards[2].starts_with("daily:4 ")) << boards[2];
    // A clock before the first daily date plays the first board.
    TempDir early;
    EXPECT_TRUE(Has(DailyOn(early, "2026-06-01"), "daily today=2026-06-01 board=daily:1 "));
}

TEST(DailyBoard, ThreeConsecutiveDatesMakeAStreakOfThreeAndASkippedOneSetsItToZero) {
    TempDir data;
    EXPECT_TRUE(Has(WinOn(data, "2027-01-03"), "streak=1 best=1 won=1"));
    EXPECT_TRUE(Has(WinOn(data, "2027-01-04"), "streak=2 best=2 won=2"));
    const std::string third = WinOn(data, "2027-01-05");
    EXPECT_TRUE(Has(third, "won-today=yes streak=3 best=3 won=3")) << third;
    EXPECT_TRUE(Has(third, "date 2027-01-05 3 on-day\n")) << third;
    // The next day the streak waits for today; the day after, a date was missed.
    EXPECT_TRUE(Has(DailyOn(data, "2027-01-06"), "won-today=no streak=3 best=3"));
    EXPECT_TRUE(Has(DailyOn(data, "2027-01-07"), "won-today=no streak=0 best=3"));
    EXPECT_EQ(Record(data, "Daily")["CurrentStreak"], 0);
    EXPECT_EQ(Record(data, "Daily")["BestStreak"], 3);
}

TEST(DailyBoard, APastDayOfTheMonthMarksTheCalendarButNotTheStreak) {
    TempDir data;
    const std::string late = WinOn(data, "2027-01-05", 2);
    EXPECT_TRUE(Has(late, "won-today=no streak=0 best=0 won=1")) << late;
    EXPECT_TRUE(Has(late, "date 2027-01-02 3 late\n")) << late;
    // A day to come cannot be played.
    PipePlayer player(On(data, "2027-01-05"));
    player.Send("frames 60\npress HomeUI 106\nframes 10\n");
    player.Send("press DailyUI 9\n");
    EXPECT_EQ(player.Finish().exitCode, 2);
}

// The daily board costs no power, leaves the level and its half-done board as they were, and its
// win leads to the daily screen, whose 复制成绩 puts the share text on the clipboard.
TEST(DailyBoard, CostsNoPowerKeepsTheLevelAndPutsTheShareTextOnTheClipboard) {
    TempDir data;
    StoreMission(data, 6, 0, R"({"1":1})");
    // 12 power, the last point recovered as the run starts (2027-01-03 10:00).
    WriteFile(RecordPath(data, "Power"), R"({"Num":12,"LastRecoveryTicks":639345672000000000})");
    PipePlayer player(On(data, "2027-01-03"));
    OpenBoard(player);
    ASSERT_GT(player.PlayToTheEnd(), 0);
    player.Send("frames 30\n");
    EXPECT_TRUE(Has(player.Ask("dump node UI Canvas/Layer2/DailyUI/Panel/_wonPanelGO"), " active "));
    EXPECT_TRUE(Has(player.Ask("dump clipboard"), "clipboard none\n"));
    player.Send("press DailyUI 101\nframes 2\n");
    const std::string clip = player.Ask("dump clipboard");
    EXPECT_TRUE(clip.starts_with("clipboard 成语填字 每日一题 2027-01-03 ★★★ ")) << clip;
    EXPECT_TRUE(clip.ends_with("秒 连续1天\n")) << clip;
    // By keyboard: Esc closes the win, Esc again leads home.
    player.Send("key Escape\nframes 2\n");
    EXPECT_TRUE(Has(player.Ask("dump node UI Canvas/Layer2/DailyUI/Panel/_wonPanelGO"), " inactive "));
    player.Send("key Escape\nframes 5\n");
    const std::string screens = player.Screens();
    EXPECT_FALSE(Has(screens, "DailyUI")) << screens;
    EXPECT_TRUE(Has(screens, "screen HomeUI 10 open")) << screens;
    player.Send("dump store\n");
    const ProcessResult run = player.Finish();
    EXPECT_EQ(run.exitCode, 0);
    const nlohmann::json store = nlohmann::json::parse(run.out.substr(run.out.rfind("\n{") + 1));
    const nlohmann::json mission = Record(data, "Question");
    EXPECT_EQ(mission["CurrentLevel"], 6);
    EXPECT_EQ(mission["AnswerStateDict"], nlohmann::json::parse(R"({"1":1})"));
    EXPECT_EQ(mission["DailyBoardDate"], "");
    EXPECT_EQ(Record(data, "Power")["Num"], 12);
    EXPECT_EQ(Record(data, "Daily")["SolvedDict"], nlohmann::json::parse(R"({"2027-01-03":3})"));
    // The cloud copy carries the record.
    EXPECT_TRUE(store.contains("Daily")) << store.dump();
}

TEST(DailyBoard, ADamagedRecordIsCorrectedWithAWarning) {
    TempDir data;
    std::filesystem::create_directories(RecordPath(data, "Daily").parent_path());
    WriteFile(RecordPath(data, "Daily"),
              R"({"SolvedDict":{"2027-01-02":2,"2027-1-2":3,"2031-01-01":3,"soon":1},)"
              R"("OnDayDict":{"2027-01-02":1,"2031-01-01":1},"CurrentStreak":9,"BestStreak":40})");
    std::string err;
    const std::string daily = DailyOn(data, "2027-01-03", &err);
    EXPECT_TRUE(Has(daily, "streak=1 best=1 won=1")) << daily;
    EXPECT_TRUE(Has(daily, "date 2027-01-02 3 on-day\n")) << daily;
    for (const char* warned : {"\"2031-01-01\" lies after today", "\"2027-1-2\" names 2027-01-02 again",
                               "\"soon\" is no date", "CurrentStreak 9 is more", "BestStreak 40 is more"})
        EXPECT_TRUE(Has(err, warned)) << warned << "\n" << err;
    EXPECT_EQ(Record(data, "Daily")["BestStreak"], 1);
}

// Set back a day, the clock meets a date already won and a later one in the future (left out);
// set far forward, only the date won there counts.
TEST(DailyBoard, AClockSetBackOrFarForwardFakesNoStreak) {
    TempDir data;
    WinOn(data, "2027-01-03");
    WinOn(data, "2027-01-04");
    WinOn(data, "2027-01-05");
    std::string err;
    const std::string back = DailyOn(data, "2027-01-04", &err);
    EXPECT_TRUE(Has(back, "won-today=yes streak=2 best=2 won=2")) << back;
    EXPECT_TRUE(Has(err, "\"2027-01-05\" lies after today")) << err;
    EXPECT_TRUE(Has(WinOn(data, "2027-01-04"), "streak=2 best=2 won=2"));
    EXPECT_TRUE(Has(DailyOn(data, "2030-06-01"), "won-today=no streak=0 best=2"));
    EXPECT_TRUE(Has(WinOn(data, "2030-06-01"), "streak=1 best=2 won=3"));
}

// A game left open past midnight: home's button and the calendar turn to the new day, whose board
// is still open.
TEST(DailyBoard, HomeAndTheCalendarTurnToTheNewDayAtMidnight) {
    TempDir data;
    WinOn(data, "2027-01-03");
    PipePlayer player({"--headless", "--data-dir", data.Str(), "--seed", "7", "--now", "2027-01-03T23:59:00",
                       "--script", "-"});
    player.Send("frames 60\n");
    const std::string todo = "dump node UI Canvas/Layer1/HomeUI/LeftRewards/DailyButton/_dailyTodoGO";
    EXPECT_TRUE(Has(player.Ask(todo), " inactive ")) << "won today";
    player.Send("clock +120\nframes 2\n");
    EXPECT_TRUE(Has(player.Ask(todo), " active ")) << "a new day, its board open";
    player.Send("press HomeUI 106\nframes 10\n");
    EXPECT_TRUE(Has(player.Ask("dump daily"), "daily today=2027-01-04 board=daily:4 won-today=no streak=1"));
    EXPECT_EQ(player.Finish().exitCode, 0);
}

// The record travels in the cloud copy: the local host keeps it, and a new device (no records of
// its own) gets the dates won and the streak back from it.
TEST(DailyBoard, TheLocalHostKeepsTheDatesWonAndANewDeviceGetsThemBack) {
    TempDir data;
    std::vector<std::string> args = On(data, "2027-01-03");
    args.insert(args.begin(), {"--host", "local"});
    {
        PipePlayer player(args);
        OpenBoard(player);
        ASSERT_GT(player.PlayToTheEnd(), 0);
        player.Send("frames 60\n");
        ASSERT_EQ(player.Finish().exitCode, 0);
    }
    const nlohmann::json host = nlohmann::json::parse(ReadFile(data.Path() / "host-local.json"));
    ASSERT_TRUE(host["cloud"].contains("Daily")) << host.dump();

    std::filesystem::remove_all(data.Path() / "Save");
    const ProcessResult again = RunQuillfen(args, "frames 120\ndump daily\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(Has(again.out, "won-today=yes streak=1 best=1 won=1")) << again.out;
    EXPECT_TRUE(Has(again.out, "date 2027-01-03 3 on-day\n")) << again.out;
}
